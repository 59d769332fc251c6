#include "ace/ProbabilityTables.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "ace/Heating.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/ResonanceCrossSections.hpp"
#include "physics/UnresolvedSequences.hpp"

namespace xslibgen::ace {

std::vector<double> unresolvedEnergies(const EnergyRange& range) {
  std::vector<double> given = {range.el, range.eh};
  for (const UnresolvedLValue& l : range.unresolved)
    for (const UnresolvedJ& j : l.js)
      for (const double e : j.energy)
        if (e > range.el && e < range.eh) given.push_back(e);
  std::sort(given.begin(), given.end());
  const auto same = [](double a, double b) { return std::fabs(b - a) <= 1e-9 * b; };
  given.erase(std::unique(given.begin(), given.end(), same), given.end());
  static constexpr std::array<double, 13> kDecade = {1,   1.25, 1.5, 1.7, 2,   2.5, 3,
                                                     3.5, 4,    5,   6,   7.2, 8.5};
  std::vector<double> energies = given;
  if (range.el > 0 && range.eh > range.el)
    for (double decade = std::pow(10.0, std::floor(std::log10(range.el))); decade < range.eh;
         decade *= 10)
      for (const double step : kDecade) {
        const double e = step * decade;
        // A point within a factor 1.1 of an end or a tabulated energy is left to that energy
        // (the processing code keeps 2500 eV beside 2250, drops 125 keV beside 120).
        const auto above = std::lower_bound(given.begin(), given.end(), e);
        if (above == given.begin() || above == given.end()) continue;
        if (e < *(above - 1) * 1.1 || e * 1.1 > *above) continue;
        energies.push_back(e);
      }
  std::sort(energies.begin(), energies.end());
  energies.erase(std::unique(energies.begin(), energies.end(), same), energies.end());
  return energies;
}

namespace {

struct Band {
  double total, elastic, fission, capture, heating;
};

double ratioOrZero(double a, double b) { return b != 0 ? a / b : 0.0; }

}  // namespace

std::vector<double> probabilityTableWords(const UnresolvedTableInput& input,
                                          const physics::LadderSamplingOptions& options) {
  if (!input.range || input.range->lru != 2 || !input.range->supported) return {};
  const EnergyRange& range = *input.range;
  const std::vector<double> energies = unresolvedEnergies(range);
  const std::size_t bins = std::max<std::size_t>(1, options.bins);
  const bool factors = range.lssf == 1;
  const physics::RangeCrossSections averages(range, input.awr);
  physics::LadderSampler sampler(options);
  physics::UnresolvedState state;

  std::vector<double> words = {static_cast<double>(energies.size()), static_cast<double>(bins),
                               2.0, static_cast<double>(input.inelasticFlag),
                               static_cast<double>(input.absorptionFlag), factors ? 1.0 : 0.0};
  for (const double e : energies) words.push_back(e * 1e-6);
  std::vector<Band> bands(bins);
  for (const double e : energies) {
    physics::unresolvedStateAt(range, input.awr, e, state);
    const physics::ProbabilityBands& sampled = sampler.bandsAt(state, input.kelvin);
    const double a = input.abundance;
    const double meanElastic =
        a * (sampler.meanTotal() - sampler.meanFission() - sampler.meanCapture());
    const double meanFission = a * sampler.meanFission(), meanCapture = a * sampler.meanCapture();
    const double meanTotal = a * sampler.meanTotal();
    // At the range's ends the smooth values of the unresolved side: the grid steps there
    // within a millionth (the resolved value at the end, the unresolved one just inside).
    const double inside = e == energies.front() ? e * (1 + 2e-6) : e == energies.back() ? e * (1 - 2e-6) : e;
    const SmoothCrossSections smooth = input.smooth ? input.smooth(inside) : SmoothCrossSections{};
    const ReactionHeating heat = input.heating ? input.heating(inside) : ReactionHeating{};
    // The average the smooth values were made with (LSSF 0), the resonance part's scale to it
    // and the background beside it.
    const physics::PartialCrossSections average = averages.at(e).scaled(a);
    const double potential = a * state.potential;
    const double other = std::max(0.0, smooth.total - smooth.elastic - smooth.fission - smooth.capture);
    const double smoothHeating =
        ratioOrZero(smooth.elastic * heat.elastic + smooth.fission * heat.fission +
                        smooth.capture * heat.capture,
                    smooth.total);
    for (std::size_t b = 0; b < bins; ++b) {
      Band& band = bands[b];
      const double el = a * sampled.elastic[b], fi = a * sampled.fission[b], ca = a * sampled.capture[b];
      if (factors) {
        // Each reaction's band over its mean (1 for a reaction the range does not give),
        // the total's from the sampled totals; the heating number's factor the band's
        // heating number (the smooth values times the factors) over the smooth one, 1 where
        // there is none.
        const auto factorOf = [](double value, double mean) { return mean > 0 ? value / mean : 1.0; };
        band.elastic = factorOf(el, meanElastic);
        band.fission = factorOf(fi, meanFission);
        band.capture = factorOf(ca, meanCapture);
        band.total = factorOf(a * sampled.total[b], meanTotal);
        const double bandHeating =
            ratioOrZero(band.elastic * smooth.elastic * heat.elastic +
                            band.fission * smooth.fission * heat.fission +
                            band.capture * smooth.capture * heat.capture,
                        band.total * smooth.total);
        band.heating = smoothHeating > 0 ? bandHeating / smoothHeating : 1.0;
        continue;
      }
      // The elastic's resonance part alone is scaled: the potential scattering is exact.
      const double resonanceElastic = meanElastic - potential;
      band.elastic = std::fabs(resonanceElastic) > 1e-3 * meanElastic
                         ? potential + (el - potential) * (average.elastic - potential) / resonanceElastic
                         : el + (average.elastic - meanElastic);
      band.elastic += smooth.elastic - average.elastic;
      band.fission = fi * ratioOrZero(average.fission, meanFission) + (smooth.fission - average.fission);
      band.capture = ca * ratioOrZero(average.capture, meanCapture) + (smooth.capture - average.capture);
    }
    if (!factors) {
      // A background so far below the average that a band would go negative: that reaction's
      // sampled bands scaled to the smooth value instead.
      const auto keepPositive = [&](double Band::*field, const std::vector<double>& values,
                                    double sampledMean, double smoothValue) {
        for (const Band& band : bands)
          if (band.*field < 0) {
            for (std::size_t b = 0; b < bins; ++b)
              bands[b].*field = sampledMean > 0 ? a * values[b] * smoothValue / sampledMean
                                                : std::max(smoothValue, 0.0);
            return;
          }
      };
      keepPositive(&Band::elastic, sampled.elastic, meanElastic, smooth.elastic);
      keepPositive(&Band::fission, sampled.fission, meanFission, smooth.fission);
      keepPositive(&Band::capture, sampled.capture, meanCapture, smooth.capture);
      for (Band& band : bands) {
        band.total = band.elastic + band.fission + band.capture + other;
        band.heating = ratioOrZero(band.elastic * heat.elastic + band.fission * heat.fission +
                                       band.capture * heat.capture,
                                   band.total) *
                       1e-6;
      }
    }
    for (std::size_t b = 0; b < bins; ++b) words.push_back(sampled.cumulative[b]);
    for (double Band::*field : {&Band::total, &Band::elastic, &Band::fission, &Band::capture, &Band::heating})
      for (const Band& band : bands) words.push_back(band.*field);
  }
  return words;
}

// --- The block of a material: the range read from MF 2 / MT 151, the smooth cross sections
// from the table's own pointwise ones, ILF and IOA from the reactions open in the range.
namespace {

double valueOf(const AceMaterial& material, int mt, double e) {
  const auto found = material.crossSections.find(mt);
  if (found == material.crossSections.end() || found->second.x.empty()) return 0;
  const Tab1Record& t = found->second;
  if (e < t.x.front() || e > t.x.back()) return 0;
  return tab1Value(t, e);
}

bool nonzeroWithin(const AceMaterial& material, int mt, double from, double to) {
  const auto found = material.crossSections.find(mt);
  if (found == material.crossSections.end()) return false;
  const Tab1Record& t = found->second;
  for (std::size_t i = 0; i < t.x.size(); ++i)
    if (t.x[i] >= from && t.x[i] <= to && t.y[i] > 0) return true;
  return false;
}

// ILF: the inelastic reaction whose smooth values compete in the range (MT 51, the first
// level, where the levels are given; else MT 4), -1 where none is open there. IOA likewise
// for the other absorption (MT 103-107), -1 where none or more than one is open.
int inelasticFlag(const AceMaterial& material, const EnergyRange& range) {
  for (const int mt : {51, 4})
    if (nonzeroWithin(material, mt, range.el, range.eh)) return mt;
  return -1;
}
int absorptionFlag(const AceMaterial& material, const EnergyRange& range) {
  int found = -1;
  for (int mt = 103; mt <= 107; ++mt)
    if (nonzeroWithin(material, mt, range.el, range.eh)) {
      if (found > 0) return -1;
      found = mt;
    }
  return found;
}

}  // namespace

std::vector<double> probabilityTables(const AceMaterial& material, std::vector<std::string>& notes,
                                      const physics::LadderSamplingOptions& options) {
  const SectionText* section = material.section(2, 151);
  if (!section) return {};
  std::vector<std::string> lines = section->lines;
  if (!lines.empty()) lines.pop_back();  // its section end line
  ResonanceParameters parameters;
  if (const auto error = readResonanceParameters(lines, parameters))
    throw TableFailure{material.file + ":" + std::to_string(section->line + error->line - 1) +
                       ": MF 2 MT 151: " + error->message};
  const EnergyRange* unresolved = nullptr;
  double abundance = 1;
  int ranges = 0;
  for (const ResonanceIsotope& isotope : parameters.isotopes)
    for (const EnergyRange& range : isotope.ranges)
      if (range.lru == 2) {
        ++ranges;
        if (!range.supported) continue;
        unresolved = &range;
        abundance = isotope.abn;
      }
  if (ranges > 1) {
    notes.push_back("MF 2 MT 151 has " + std::to_string(ranges) +
                            " unresolved ranges: the table carries no probability tables");
    return {};
  }
  if (!unresolved) return {};
  UnresolvedTableInput input;
  input.range = unresolved;
  input.awr = parameters.awr > 0 ? parameters.awr : material.awr;
  input.abundance = abundance;
  input.kelvin = material.kelvin;
  input.smooth = [&material](double e) {
    return SmoothCrossSections{valueOf(material, 1, e), valueOf(material, 2, e),
                               valueOf(material, 18, e), valueOf(material, 102, e)};
  };
  const auto deposits = std::make_shared<const ReactionDeposits>(material);
  input.heating = [&material, deposits](double e) {
    const auto one = [&](int mt) {
      const auto found = material.crossSections.find(mt);
      if (found == material.crossSections.end()) return 0.0;
      return deposits->perReaction(mt, groundStateQ(mt, found->second.c1), found->second.c2, e, valueOf(material, mt, e));
    };
    return ReactionHeating{one(2), one(18), one(102)};
  };
  input.inelasticFlag = inelasticFlag(material, *unresolved);
  input.absorptionFlag = absorptionFlag(material, *unresolved);
  return probabilityTableWords(input, options);
}

}  // namespace xslibgen::ace

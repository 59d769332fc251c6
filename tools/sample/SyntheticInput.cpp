#include "sample/SyntheticInput.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "physics/ChannelFunctions.hpp"
#include "physics/ResonanceCrossSections.hpp"
#include "sample/EndfReal.hpp"
#include "sample/ReactionShapes.hpp"
#include "sample/ReactionTable.hpp"
#include "sample/SampleNuclides.hpp"

namespace xslibgen::sample {
namespace {

struct Section {
  int mf;
  int mt;
  int points;  // energy points of a TAB1 section (or list size of a covariance)
};

// Line buffer of one compact line: 66 columns plus, sometimes, columns 67-80.
class LineWriter {
 public:
  LineWriter(std::FILE* out, std::mt19937& random) : out_(out), random_(random) {}

  void real(double value) { field(endfReal(value)); }
  void integer(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%11lld", value);
    field(text);
  }
  void blankField() { field("           "); }
  void text(const std::string& value) { line_.assign(value, 0, 66); }

  // Ends the line: cut at 66, or given the full 80 columns with an old tape's numbering in
  // 67-80; mostly CR LF, now and then LF alone, as a file edited on two systems would be.
  void end(int tapeMat, int mf, int mt) {
    line_.resize(66, ' ');
    const auto form = static_cast<std::uint32_t>(random_());
    if (form % 3 == 0) {
      char tail[32];
      std::snprintf(tail, sizeof tail, "%4d%2d%3d%5d", tapeMat, mf % 100, mt % 1000,
                    static_cast<int>(++tapeLine_ % 100000));
      line_ += tail;
    }
    line_ += (form >> 8) % 41 == 0 ? "\n" : "\r\n";
    buffer_ += line_;
    line_.clear();
    if (buffer_.size() >= (1u << 20)) flush();
    ++lines_;
  }

  // Ends a line of 66 columns with CR LF and no random choice: for the sections whose lines
  // take no numbers from the generator, so that adding them leaves every other number as it was.
  void endPlain() {
    line_.resize(66, ' ');
    line_ += "\r\n";
    buffer_ += line_;
    line_.clear();
    if (buffer_.size() >= (1u << 20)) flush();
    ++lines_;
  }

  bool flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
      failed_ = true;
    buffer_.clear();
    return !failed_;
  }

  std::size_t lines() const { return lines_; }
  bool failed() const { return failed_; }
  std::string& pending() { return buffer_; }

 private:
  void field(const std::string& value) { line_ += value; }

  std::FILE* out_;
  std::mt19937& random_;
  std::string line_;
  std::string buffer_;
  std::size_t lines_ = 0;
  long tapeLine_ = 0;
  bool failed_ = false;
};

// Uniform in [0, 1), from the raw generator so that every platform draws the same numbers.
double uniform(std::mt19937& random) {
  return static_cast<double>(static_cast<std::uint32_t>(random()) >> 8) * (1.0 / 16777216.0);
}

int lineCount(int values) { return (values + 5) / 6; }

// Resonance parameters of section 2/151 for some materials, made up but in the shape of real
// evaluations: each resolved formalism in at least one material, an unresolved range in the
// actinides. Their MF 3 holds only a background (zero) in the resolved range.
struct ResolvedSpec {
  int lrf;                                        // 1 SLBW, 2 MLBW, 3 Reich-Moore
  double eh, spi, ap;                             // the range from 1e-5 eV to eh
  std::vector<std::array<double, 6>> resonances;  // as the LIST of the formalism gives them
};
struct UnresolvedSpec {
  int lrf, lfw;                  // LRF 1 (LFW 0 or 1) or LRF 2
  double eh;                     // from the resolved range's end to eh
  std::vector<double> energies;  // of the fission widths (LFW 1) or of LRF 2's parameters
  // Per J of l = 0: J, D, AMUN, GN0, GG, GF (GF for LFW 1 and LRF 2; AMUF 2 where it fissions).
  std::vector<std::array<double, 6>> spins;
};
struct ResonanceSpec {
  int mat;
  ResolvedSpec resolved;
  std::optional<UnresolvedSpec> unresolved;
};

const std::vector<ResonanceSpec>& resonanceSpecs() {
  static const std::vector<ResonanceSpec> specs = {
      // Mn-55: multi-level Breit-Wigner, ER, AJ, GT, GN, GG, GF.
      {2525,
       {2,
        1.0e4,
        2.5,
        0.45,
        {{{337.0, 3.0, 22.8, 22.4, 0.4, 0.0}},
         {{1098.0, 2.0, 21.0, 20.6, 0.4, 0.0}},
         {{2375.0, 3.0, 400.4, 400.0, 0.4, 0.0}},
         {{7100.0, 2.0, 310.4, 310.0, 0.4, 0.0}}}},
       std::nullopt},
      // Fe-56: Reich-Moore, ER, AJ, GN, GG, GFA, GFB (its broad s-wave resonances interfere
      // with each other, which the single-level formulas leave out: their elastic would go
      // below zero between them).
      {2631,
       {3,
        5.0e4,
        0.0,
        0.54,
        {{{1150.0, 0.5, 0.062, 0.57, 0.0, 0.0}},
         {{27700.0, 0.5, 1450.0, 0.6, 0.0, 0.0}},
         {{34200.0, 0.5, 820.0, 0.8, 0.0, 0.0}}}},
       std::nullopt},
      // Au-197: single-level Breit-Wigner, ER, AJ, GT, GN, GG, GF (narrow resonances that
      // capture about as much as they scatter).
      {7925,
       {1,
        2.0e3,
        1.5,
        0.76,
        {{{4.906, 2.0, 0.1392, 0.0152, 0.124, 0.0}},
         {{60.3, 1.0, 0.1916, 0.0736, 0.118, 0.0}},
         {{78.5, 2.0, 0.146, 0.016, 0.13, 0.0}},
         {{107.0, 2.0, 0.1248, 0.0048, 0.12, 0.0}},
         {{151.0, 1.0, 0.23, 0.11, 0.12, 0.0}}}},
       std::nullopt},
      // U-235: Reich-Moore with two fission channels, then energy-dependent unresolved
      // parameters (LRF 2).
      {9228,
       {3,
        50.0,
        3.5,
        0.96,
        {{{0.2903, 3.0, 3.0e-5, 0.035, -0.10, 0.05}},
         {{1.135, 4.0, 1.5e-4, 0.033, 0.13, 0.01}},
         {{2.035, 4.0, 8.0e-6, 0.038, 0.05, -0.02}},
         {{3.15, 3.0, 3.4e-5, 0.036, 0.21, 0.03}},
         {{3.61, 4.0, 4.0e-5, 0.035, 0.06, 0.01}},
         {{4.85, 4.0, 6.0e-5, 0.037, 0.01, 0.0}},
         {{6.39, 3.0, 1.1e-4, 0.035, 0.40, -0.05}},
         {{7.08, 4.0, 4.0e-4, 0.036, 0.08, 0.02}},
         {{8.78, 3.0, 2.0e-4, 0.035, 0.10, 0.0}},
         {{11.67, 4.0, 7.0e-4, 0.035, 0.03, 0.01}},
         {{12.39, 3.0, 3.0e-4, 0.035, 0.25, -0.1}},
         {{19.3, 4.0, 1.5e-3, 0.035, 0.08, 0.0}},
         {{21.1, 3.0, 9.0e-4, 0.035, 0.05, 0.02}},
         {{49.64, 4.0, 2.0e-3, 0.035, 0.05, 0.014}}}},
       UnresolvedSpec{
           2,
           0,
           3.0e4,
           {50.0, 1.0e3, 3.0e4},
           {{{3.0, 8.0, 1.0, 7.8e-5, 0.035, 0.23}}, {{4.0, 6.0, 1.0, 1.6e-4, 0.035, 0.08}}}}},
      // U-238: Reich-Moore, then unresolved LRF 1 with energy-independent widths (LFW 0).
      {9237,
       {3,
        150.0,
        0.0,
        0.94,
        {{{6.674, 0.5, 1.49e-3, 0.023, 0.0, 0.0}},
         {{20.87, 0.5, 1.0e-2, 0.023, 0.0, 0.0}},
         {{36.68, 0.5, 3.4e-2, 0.023, 0.0, 0.0}},
         {{66.03, 0.5, 2.4e-2, 0.023, 0.0, 0.0}},
         {{80.75, 0.5, 1.9e-3, 0.023, 0.0, 0.0}},
         {{102.56, 0.5, 7.1e-2, 0.023, 0.0, 0.0}},
         {{149.51, 0.5, 2.6e-2, 0.023, 0.0, 0.0}}}},
       // D 8 eV: the unresolved capture at 150 eV within a factor of 2 of the resolved range's
       // mean over its last fifth.
       UnresolvedSpec{1, 0, 2.0e4, {}, {{{0.5, 8.0, 1.0, 2.0e-3, 0.023, 0.0}}}}},
      // Pu-239: Reich-Moore, then unresolved LRF 1 with fission widths by energy (LFW 1).
      {9437,
       {3,
        50.0,
        0.5,
        0.95,
        {{{0.296, 1.0, 7.9e-5, 0.039, 0.06, 0.0}},
         {{7.82, 1.0, 1.0e-3, 0.04, 0.04, 0.0}},
         {{10.93, 1.0, 1.4e-3, 0.035, 0.14, 0.0}},
         {{11.89, 0.0, 1.0e-3, 0.04, 0.02, 0.0}},
         {{14.31, 1.0, 2.5e-3, 0.04, 0.06, 0.0}},
         {{49.58, 1.0, 3.0e-3, 0.04, 0.05, 0.0}}}},
       UnresolvedSpec{
           1,
           1,
           3.0e4,
           {50.0, 1.0e3, 3.0e4},
           {{{0.0, 25.0, 1.0, 3.6e-4, 0.04, 0.16}}, {{1.0, 12.0, 1.0, 4.0e-4, 0.04, 0.075}}}}},
  };
  return specs;
}

const ResonanceSpec* resonanceSpecOf(int mat) {
  for (const ResonanceSpec& spec : resonanceSpecs())
    if (spec.mat == mat) return &spec;
  return nullptr;
}
// What the sample's section 2/151 gives at the end of its last range (nothing without one).
RangeEnd rangeEndOf(const std::vector<std::string>& resonanceLines, double awr) {
  ResonanceParameters parameters;
  if (resonanceLines.empty() || readResonanceParameters(resonanceLines, parameters)) return {};
  const EnergyRange& last = parameters.isotopes.at(0).ranges.back();
  const physics::PartialCrossSections values = physics::RangeCrossSections(last, awr).at(last.eh);
  return {last.eh, values.elastic, values.capture, values.fission};
}

int tab1Lines(int points) { return 2 + 1 + lineCount(2 * points); }

// The incident energies of the elastic angular distribution.
constexpr int kElasticAngleEnergies = 7;

class MaterialWriter {
 public:
  MaterialWriter(LineWriter& out, std::mt19937& random, const Nuclide& nuclide, int row, int points)
      : out_(out),
        random_(random),
        n_(nuclide),
        row_(row),
        points_(points),
        sections_(listSections()),
        resonanceLines_(makeResonanceLines()),
        shapes_(nuclide, resonanceSpecOf(nuclide.mat) != nullptr
                             ? rangeEndOf(resonanceLines_, nuclide.awr)
                             : RangeEnd{}),
        totalPlan_(makeTotalPlan()) {}

  double za() const { return 1000.0 * n_.z + n_.a; }

  const std::vector<Section>& sections() const { return sections_; }

  std::vector<Section> listSections() const {
    std::vector<Section> list;
    const bool fissile = n_.z >= 90;
    if (fissile) {
      list.push_back({1, 452, 12 + row_ % 5});
      list.push_back({1, 455, 6});
      list.push_back({1, 456, 12 + row_ % 5});
    }
    // Every incident-neutron material has section 2/151: its resonance parameters, or the
    // scattering radius alone (LRU 0).
    list.push_back({2, 151, 0});
    list.push_back({3, 1, points_});
    list.push_back({3, 2, points_});
    // Heavier nuclides list more inelastic and threshold reactions.
    if (n_.z >= 20) {
      list.push_back({3, 4, points_ / 2});
      list.push_back({3, 16, points_ / 4});
    }
    // MT 4 is the sum of its parts: five levels for the structural materials, the continuum
    // (MT 91) for the others.
    const bool levels = n_.z >= 26 && n_.z <= 41;
    const bool continuum = n_.z >= 20 && !levels;
    if (levels)
      for (int mt = 51; mt <= 55; ++mt) list.push_back({3, mt, points_ / 6});
    if (fissile) list.push_back({3, 18, points_});
    if (continuum) list.push_back({3, 91, points_ / 2});
    list.push_back({3, 102, points_});
    if (n_.z < 30) list.push_back({3, 103, points_ / 3});
    // (n,alpha) of the structural materials, whose helium production matters.
    if (n_.z >= 24 && n_.z < 30) list.push_back({3, 107, points_ / 3});
    // The distributions of the emitted neutrons, for the processing chain's heating and
    // transport-library steps: MF 4 for every reaction that emits a neutron, MF 5 for those
    // that emit it to a continuum.
    list.push_back({4, 2, 0});
    if (n_.z >= 20) list.push_back({4, 16, 0});
    if (fissile) list.push_back({4, 18, 0});
    if (levels)
      for (int mt = 51; mt <= 55; ++mt) list.push_back({4, mt, 0});
    if (continuum) list.push_back({4, 91, 0});
    if (n_.z >= 20) list.push_back({5, 16, 0});
    if (fissile) list.push_back({5, 18, 0});
    if (continuum) list.push_back({5, 91, 0});
    if (row_ % 4 == 2 || fissile) {
      list.push_back({33, 1, 10 + row_ % 7});
      list.push_back({33, 102, 8 + row_ % 5});
    }
    for (Section& s : list)
      if (s.points < 2 && s.mf != 2 && s.mf != 4 && s.mf != 5) s.points = 2;
    return list;
  }

  // The lines of section 2/151, columns 1-66.
  std::vector<std::string> makeResonanceLines() const {
    const ResonanceSpec* spec = resonanceSpecOf(n_.mat);
    std::vector<std::string> lines;
    const auto integer = [](long long value) {
      char text[24];
      std::snprintf(text, sizeof text, "%11lld", value);
      return std::string(text);
    };
    const auto real = [](double value) { return endfReal(value); };
    const auto cont = [&](double c1, double c2, long long l1, long long l2, long long n1,
                          long long n2) {
      lines.push_back(real(c1) + real(c2) + integer(l1) + integer(l2) + integer(n1) + integer(n2));
    };
    const auto list = [&](const std::vector<double>& values) {
      std::string line;
      for (std::size_t k = 0; k < values.size(); ++k) {
        line += real(values[k]);
        if (k % 6 == 5 || k + 1 == values.size()) lines.push_back(std::exchange(line, {}));
      }
    };
    if (spec == nullptr) {
      // One range of LRU 0 over all energies: the target's spin (0 for an even-even nucleus or
      // an element, else 3/2) and the radius of the potential scattering MF 3 holds.
      const bool evenEven = n_.a == 0 || (n_.z % 2 == 0 && n_.a % 2 == 0);
      cont(za(), n_.awr, 0, 0, 1, 0);
      cont(za(), 1.0, 0, 0, 1, 0);
      cont(1.0e-5, 2.0e7, 0, 0, 0, 0);
      cont(evenEven ? 0.0 : 1.5, sampleRadius(n_.awr), 0, 0, 0, 0);
      return lines;
    }
    const ResolvedSpec& r = spec->resolved;
    const bool fissionWidths = spec->unresolved && spec->unresolved->lfw == 1;
    cont(za(), n_.awr, 0, 0, 1, 0);
    cont(za(), 1.0, 0, fissionWidths ? 1 : 0, spec->unresolved ? 2 : 1, 0);
    cont(1.0e-5, r.eh, 1, r.lrf, 0, 1);
    // NLSC, the l values the elastic angular distribution of Reich-Moore converges by, is at
    // least NLS.
    cont(r.spi, r.ap, 0, 0, 1, r.lrf == 3 ? 1 : 0);
    cont(n_.awr, 0.0, 0, 0, static_cast<long long>(6 * r.resonances.size()),
         static_cast<long long>(r.resonances.size()));
    std::vector<double> values;
    for (const auto& resonance : r.resonances)
      values.insert(values.end(), resonance.begin(), resonance.end());
    list(values);
    if (!spec->unresolved) return lines;
    const UnresolvedSpec& u = *spec->unresolved;
    cont(r.eh, u.eh, 2, u.lrf, 0, 1);
    const auto njs = static_cast<long long>(u.spins.size());
    if (u.lrf == 1 && u.lfw == 0) {
      cont(r.spi, r.ap, 0, 0, 1, 0);
      cont(n_.awr, 0.0, 0, 0, 6 * njs, njs);
      values.clear();
      for (const auto& j : u.spins)
        values.insert(values.end(), {j[1], j[0], j[2], j[3], j[4], 0.0});
      list(values);
    } else if (u.lrf == 1) {
      const auto ne = static_cast<long long>(u.energies.size());
      cont(r.spi, r.ap, 0, 0, ne, 1);  // the head of the LIST of the NE energies
      list(u.energies);
      cont(n_.awr, 0.0, 0, 0, njs, 0);
      for (const auto& j : u.spins) {
        cont(0.0, 0.0, 0, 2, ne + 6, 0);
        values = {j[1], j[0], j[2], j[3], j[4], 0.0};
        for (long long e = 0; e < ne; ++e) values.push_back(j[5]);
        list(values);
      }
    } else {
      const auto ne = static_cast<long long>(u.energies.size());
      cont(r.spi, r.ap, 0, 0, 1, 0);
      cont(n_.awr, 0.0, 0, 0, njs, 0);
      for (const auto& j : u.spins) {
        cont(j[0], 0.0, 2, 0, 6 * ne + 6, ne);
        values = {0.0, 0.0, 0.0, j[2], 0.0, 3.0};
        for (const double e : u.energies)
          values.insert(values.end(), {e, j[1], 0.0, j[3], j[4], j[5]});
        list(values);
      }
    }
    return lines;
  }

  int sectionLines(const Section& s) const {
    if (s.mf == 2) return static_cast<int>(resonanceLines_.size());
    if (s.mf == 33) return 1 + 1 + 1 + lineCount(s.points * (s.points + 1) / 2);
    if (s.mf == 4) return s.mt == 2 ? 2 + 2 + 2 * kElasticAngleEnergies : 2;
    if (s.mf == 5) return 1 + 3 + 3;
    if (s.mt == 455) return 2 + tab1Lines(s.points);  // HEAD, LIST of decay constants, TAB1
    return tab1Lines(s.points);
  }

  std::vector<std::string> textLines() const {
    char name[16];
    if (n_.a == 0)
      std::snprintf(name, sizeof name, "%3d-%-2s-Nat", n_.z, n_.symbol);
    else
      std::snprintf(name, sizeof name, "%3d-%-2s-%3d", n_.z, n_.symbol, n_.a);
    std::vector<std::string> lines = {
        std::string(name) + " XSLIBGEN     SAMPLE-26  SYNTHETIC       DEC26 XSLIBGEN",
        "----SYNTHETIC SAMPLE DATA   MATERIAL " + std::to_string(static_cast<int>(za())),
        "-----INCIDENT NEUTRON DATA",
        "------ENDF-6 FORMAT",
        "",
        std::string(" ").append(name) + "  THIS MATERIAL IS SYNTHETIC SAMPLE DATA, NOT EVALUATED",
        " DATA. ITS NUMBERS ARE MADE UP BY THE XSLIBGEN SAMPLE GENERATOR",
        " TO EXERCISE THE LIBRARY GENERATOR. DO NOT USE FOR CALCULATIONS.",
        "",
        " SECTIONS: MF 2-5" + std::string(n_.z >= 90 ? ", MF 1 NU-BAR" : "") +
            std::string(row_ % 4 == 2 || n_.z >= 90 ? ", MF 33 COVARIANCES" : ""),
    };
    if (resonanceSpecOf(n_.mat) != nullptr) {
      lines.push_back(" MF 2: RESONANCE PARAMETERS (MADE UP AS WELL); MF 3 HOLDS ONLY A");
      lines.push_back(" BACKGROUND (ZERO) IN THE RESONANCE RANGES.");
    }
    return lines;
  }

  void write(Damage damage) {
    const std::vector<Section>& list = sections();
    const std::vector<std::string> text = textLines();
    const int nwd = static_cast<int>(text.size());
    const int nxc = static_cast<int>(list.size()) + 1;

    // Section 451: head record and three control records.
    // LRP 1 where MF 2 gives resonance parameters, 0 where it gives the scattering radius
    // alone; LFI 1 where the material fissions.
    cont(1, 451, za(), n_.awr, resonanceSpecOf(n_.mat) != nullptr ? 1 : 0, n_.z >= 90 ? 1 : 0, 0,
         0);
    cont(1, 451, 0.0, 0.0, 0, 0, 0, 6);
    cont(1, 451, 1.0, 2.0e7, 0, 0, 10, 7);
    cont(1, 451, 0.0, 0.0, n_.z >= 90 ? 1 : 0, 0, nwd, nxc);
    for (int k = 0; k < nwd; ++k) {
      if (damage == Damage::TruncatedText && k == 3) return;
      out_.text(text[static_cast<std::size_t>(k)]);
      endLine(1, 451);
    }
    // The directory: section 451 itself (its true line count), then each data section.
    directoryLine(1, 451, 4 + nwd + nxc);
    for (const Section& s : list) directoryLine(s.mf, s.mt, sectionLines(s));

    for (std::size_t j = 0; j < list.size(); ++j) {
      const bool last = j + 1 == list.size();
      const double headZa = damage == Damage::WrongSectionZa && j == 1 ? za() + 1.0 : za();
      writeSection(list[j], headZa, damage == Damage::TruncatedSection && last);
    }
  }

 private:
  void endLine(int mf, int mt) {
    if (takesNoNumbers(mf, mt))
      out_.endPlain();
    else
      out_.end(n_.mat, mf, mt);
  }

  // The ENDF-6 CONT record (a HEAD record when C1, C2 are ZA and AWR): two reals, four integers.
  void cont(int mf, int mt, double c1, double c2, long long l1, long long l2, long long n1,
            long long n2) {
    out_.real(c1);
    out_.real(c2);
    out_.integer(l1);
    out_.integer(l2);
    out_.integer(n1);
    out_.integer(n2);
    endLine(mf, mt);
  }

  void directoryLine(int mf, int mt, int nc) {
    out_.blankField();
    out_.blankField();
    out_.integer(mf);
    out_.integer(mt);
    out_.integer(nc);
    out_.integer(0);
    if (takesNoNumbers(mf, mt))
      out_.endPlain();
    else
      endLine(1, 451);
  }

  // The continuum's record (MF 3 MT 91) came after the rest of the sample: its lines and its
  // directory line take no numbers from the generator, so that every other line stays as it was.
  static bool takesNoNumbers(int mf, int mt) { return mf == 3 && mt == 91; }

  void values(const std::vector<double>& list, int mf, int mt) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      out_.real(list[k]);
      if (k % 6 == 5 || k + 1 == list.size()) endLine(mf, mt);
    }
  }

  // QM is the reaction's Q to the ground state of its residual, QI to the state of MT: for
  // inelastic scattering (MT 4, 51-91) the residual is the target itself, QM 0.
  void tab1(int mf, int mt, ReactionTable table, double q, bool truncate) {
    const auto ranges = table.ranges();
    const int points = table.points();
    const bool inelastic = mf == 3 && (mt == 4 || (mt >= 51 && mt <= 91));
    cont(mf, mt, inelastic ? 0.0 : q, q, 0, 0, static_cast<long long>(ranges.size()), points);
    for (const auto& [nbt, law] : ranges) {
      out_.integer(nbt);
      out_.integer(law);
    }
    endLine(mf, mt);
    // Written as they are made, six to a line: memory does not grow with the points. A
    // truncated record lacks its last 12 values.
    const std::size_t total = 2 * static_cast<std::size_t>(points);
    const std::size_t kept = !truncate ? total : total > 12 ? total - 12 : 0;
    std::size_t written = 0;
    const auto put = [&](double value) {
      if (written == kept) return;
      out_.real(value);
      if (++written % 6 == 0 || written == kept) endLine(mf, mt);
    };
    // The stream moves past one number a point, as when the values were drawn from it, so
    // that the line ends and numbered columns of what follows stay as they were.
    if (!takesNoNumbers(mf, mt))
      for (int k = 0; k < points; ++k) uniform(random_);
    double energy = 0, value = 0;
    while (table.next(energy, value)) {
      put(energy);
      put(value);
    }
  }

  // The record of an MF 1 or MF 3 section. Total and total inelastic are the sums of their
  // partials at their own energies, as a reader interpolates the partials' records.
  ReactionTable tableOf(const Section& s) const {
    if (s.mf == 1) {
      // Total, delayed and prompt nu-bar, linear in energy: the prompt the total less the
      // delayed.
      constexpr double kDelayed = 0.0167, kDelayedSlope = -1.7e-10;
      const double total = 2.0 + 0.2 * (n_.z - 90) + 0.2 * (n_.a % 2), totalSlope = 1.3e-7;
      const double thermal = s.mt == 455 ? kDelayed : s.mt == 456 ? total - kDelayed : total;
      const double slope =
          s.mt == 455 ? kDelayedSlope : s.mt == 456 ? totalSlope - kDelayedSlope : totalSlope;
      return ReactionTable({1.0e-5, 2.0e7, s.points, 0, {}, {}},
                           [=](double e) { return thermal + slope * e; },
                           [](std::int32_t, double, double) { return 2; });
    }
    // The total's grid: the resonances' points, and every threshold of the material. Every
    // partial bends only at its energies, all lin-lin (but for the histogram step of a zero
    // background), so that the total and MT 4, made as the sums of their parts at their own
    // energies, are their sums at every energy a reader interpolates.
    const GridPlan& total = totalPlan_;
    LawOfInterval law = [](std::int32_t, double, double) { return 2; };
    const bool fromLow = s.mt == 1 || s.mt == 2 || s.mt == 18 || s.mt == 102;
    if (fromLow && total.stepTo > 0) law = [](std::int32_t interval, double, double) { return interval == 0 ? 1 : 2; };
    if (s.mt == 1) return ReactionTable(total, sumOf(partialsOf(1)), law);
    const AlongGrid along{total, fromLow ? total.low : shapes_.threshold(s.mt)};
    if (s.mt == 4) return ReactionTable(along, s.points, sumOf(partialsOf(4)), law);
    const int mt = s.mt;
    return ReactionTable(along, s.points, [this, mt](double e) { return shapes_.value(mt, e); }, law);
  }

  // The grid of the total: made once, every MF 3 record of the material stands on it.
  GridPlan makeTotalPlan() const {
    GridPlan plan{1.0e-5, 2.0e7, 2, shapes_.resonanceRangeEnd(), shapes_.resonances(), {}};
    for (const Section& s : sections()) {
      if (s.mf != 3) continue;
      if (s.mt == 1) plan.points = s.points;
      if (s.mt != 1 && s.mt != 2 && s.mt != 18 && s.mt != 102)
        plan.fixed.push_back(asPrinted(shapes_.threshold(s.mt)));
    }
    std::sort(plan.fixed.begin(), plan.fixed.end());
    plan.fixed.erase(std::unique(plan.fixed.begin(), plan.fixed.end()), plan.fixed.end());
    return plan;
  }

  bool hasSection(int mt) const {
    for (const Section& s : sections())
      if (s.mf == 3 && s.mt == mt) return true;
    return false;
  }

  // The records a sum is made of: for the total every MF 3 reaction but the parts of MT 4
  // (levels and continuum, MT 51-91), which MT 4 sums; for MT 4 those parts.
  std::vector<ReactionTable> partialsOf(int sum) const {
    std::vector<ReactionTable> partials;
    const bool partsInFour = hasSection(4);
    for (const Section& s : sections()) {
      if (s.mf != 3 || s.mt == 1) continue;
      const bool part = s.mt >= 51 && s.mt <= 91;
      if (sum == 4 ? part : !(part && partsInFour) && s.mt != sum)
        partials.push_back(tableOf(s));
    }
    return partials;
  }

  void writeSection(const Section& s, double headZa, bool truncate) {
    if (s.mf == 2) {
      for (const std::string& line : resonanceLines_) {
        out_.text(line);
        out_.endPlain();
      }
      return;
    }
    if (s.mf == 33) {
      // HEAD [ZA, AWR, 0, MTL, 0, NL]; the subsection of the reaction with itself
      // [XMF1, XLFS1, MAT1, MT1, NC, NI]; one NI-type LIST of LB 5, LS 1: a symmetric matrix
      // of relative covariances over NE - 1 energy intervals, [0, 0, LS, LB, NT, NE / the NE
      // energies, rising, then the upper triangle row by row], NT = NE (NE + 1) / 2.
      cont(s.mf, s.mt, headZa, n_.awr, 0, 0, 0, 1);
      cont(s.mf, s.mt, 0.0, 0.0, 0, s.mt, 0, 1);
      const int ne = s.points;
      const int values = ne * (ne + 1) / 2;
      cont(s.mf, s.mt, 0.0, 0.0, 1, 5, values, ne);
      // Relative standard deviations of 2 % to 30 %, correlated as exp(-|i - j| / 2) between
      // intervals: D C D with C positive definite, so the matrix is too. The stream of random
      // numbers is drawn as before, a number a value, so that the rest of the sample stays.
      std::vector<double> drawn;
      for (int k = 0; k < values; ++k) drawn.push_back(uniform(random_));
      const int intervals = ne - 1;
      std::vector<double> deviation;
      for (int i = 0; i < intervals; ++i)
        deviation.push_back(0.02 + 0.28 * drawn[static_cast<std::size_t>(i)]);
      std::vector<double> list;
      for (int k = 0; k < ne; ++k)
        list.push_back(1.0e-5 * std::pow(2.0e12, static_cast<double>(k) / (ne - 1)));
      for (int i = 0; i < intervals; ++i)
        for (int j = i; j < intervals; ++j)
          list.push_back(deviation[static_cast<std::size_t>(i)] *
                         deviation[static_cast<std::size_t>(j)] * std::exp(-(j - i) / 2.0));
      if (truncate) list.resize(list.size() / 2);
      this->values(list, s.mf, s.mt);
      return;
    }
    if (s.mf == 4) {
      writeAngularDistribution(s.mt, headZa);
      return;
    }
    if (s.mf == 5) {
      writeEnergyDistribution(s.mt, headZa);
      return;
    }
    if (s.mt == 455) {
      cont(s.mf, s.mt, headZa, n_.awr, 0, 2, 0, 0);
      cont(s.mf, s.mt, 0.0, 0.0, 0, 0, 6, 0);
      values({1.3336e-2, 3.2739e-2, 1.2078e-1, 3.0278e-1, 8.4949e-1, 2.853}, s.mf, s.mt);
      tab1(s.mf, s.mt, tableOf(s), 0.0, truncate);
      return;
    }
    cont(s.mf, s.mt, headZa, n_.awr, 0, s.mf == 1 ? 2 : 0, 0, 0);
    tab1(s.mf, s.mt, tableOf(s), s.mf == 3 ? shapes_.qValue(s.mt) : 0.0, truncate);
  }

  // MF 4. Elastic scattering in Legendre coefficients of the centre-of-mass frame (LTT 1,
  // LCT 2): a_l = c^l, the coefficients of the Poisson kernel, which is positive for c < 1;
  // c grows from 0 (isotropic) at low energies to 0.48 at 20 MeV, forward-peaked. The other
  // reactions isotropic (LTT 0, LI 1), fission in the laboratory frame.
  void writeAngularDistribution(int mt, double headZa) {
    if (mt != 2) {
      cont(4, mt, headZa, n_.awr, 0, 0, 0, 0);
      cont(4, mt, 0.0, n_.awr, 1, mt == 18 ? 1 : 2, 0, 0);
      return;
    }
    static constexpr std::array<double, kElasticAngleEnergies> kEnergies = {
        1.0e-5, 1.0e3, 1.0e5, 1.0e6, 5.0e6, 1.0e7, 2.0e7};
    cont(4, mt, headZa, n_.awr, 0, 1, 0, 0);
    cont(4, mt, 0.0, n_.awr, 0, 2, 0, 0);
    cont(4, mt, 0.0, 0.0, 0, 0, 1, kElasticAngleEnergies);
    out_.integer(kElasticAngleEnergies);
    out_.integer(2);
    endLine(4, mt);
    for (const double energy : kEnergies) {
      constexpr int kOrders = 6;
      cont(4, mt, 0.0, energy, 0, 0, kOrders, 0);
      const double c = 0.5 * energy / (energy + 1.0e6);
      std::vector<double> coefficients;
      for (int l = 1; l <= kOrders; ++l) coefficients.push_back(std::pow(c, l));
      values(coefficients, 4, mt);
    }
  }

  // MF 5, one subsection: an evaporation spectrum (LF 9) for (n,2n) and the continuum
  // inelastic, a Maxwellian fission spectrum (LF 7) for fission, over the reaction's
  // energies, the temperature growing with the incident energy.
  void writeEnergyDistribution(int mt, double headZa) {
    const bool fission = mt == 18;
    const double low = fission ? 1.0e-5 : shapes_.threshold(mt), high = 2.0e7;
    // E' lies below E - U: the threshold for the evaporation, 20 MeV above E for fission.
    const double restriction = fission ? -2.0e7 : low;
    const double thetaLow = fission ? 1.32e6 : 1.0e5, thetaHigh = fission ? 1.45e6 : 6.0e5;
    cont(5, mt, headZa, n_.awr, 0, 0, 1, 0);
    smallTab1(5, mt, restriction, 0.0, 0, fission ? 7 : 9, {{low, 1.0}, {high, 1.0}});
    smallTab1(5, mt, 0.0, 0.0, 0, 0, {{low, thetaLow}, {high, thetaHigh}});
  }

  // A TAB1 record of a few points, lin-lin.
  void smallTab1(int mf, int mt, double c1, double c2, long long l1, long long l2,
                 const std::vector<std::pair<double, double>>& points) {
    cont(mf, mt, c1, c2, l1, l2, 1, static_cast<long long>(points.size()));
    out_.integer(static_cast<long long>(points.size()));
    out_.integer(2);
    endLine(mf, mt);
    std::vector<double> list;
    for (const auto& [x, y] : points) list.insert(list.end(), {x, y});
    values(list, mf, mt);
  }

  LineWriter& out_;
  std::mt19937& random_;
  const Nuclide& n_;
  int row_;
  int points_;
  std::vector<Section> sections_;
  std::vector<std::string> resonanceLines_;
  ReactionShapes shapes_;
  GridPlan totalPlan_;
};

}  // namespace

bool writeSyntheticInput(const SampleOptions& options, std::FILE* out) {
  std::mt19937 random(options.seed);
  LineWriter lines(out, random);
  std::vector<int> order(kNuclides.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  if (options.damage == Damage::SwappedMaterials) std::swap(order[9], order[10]);
  for (int index : order) {
    const int row = index + 1;
    Damage damage = Damage::None;
    if ((options.damage == Damage::WrongSectionZa && row == 20) ||
        (options.damage == Damage::TruncatedSection && row == 42) ||
        (options.damage == Damage::TruncatedText && row == 5))
      damage = options.damage;
    MaterialWriter material(lines, random, kNuclides[static_cast<std::size_t>(index)], row,
                            options.points);
    material.write(damage);
    if (damage == Damage::TruncatedText) break;
  }
  return lines.flush() && std::fflush(out) == 0;
}

}  // namespace xslibgen::sample

#include "ace/Heating.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "ace/PhotonEmissions.hpp"
#include "ace/AceMaterial.hpp"
#include "ace/SectionCursor.hpp"
#include "ace/SectionCursor.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/EnergyBalance.hpp"
#include "ace/NeutronReactions.hpp"
#include "physics/ReactionParticles.hpp"

namespace xslibgen::ace {
namespace {

constexpr int kFissionMultiplicity = 19;  // as TYR gives fission

double clampedValue(const Tab1Record& t, double e) {
  if (t.x.empty()) return 0;
  return tab1Value(t, std::clamp(e, t.x.front(), t.x.back()));
}

// nu-bar as a function of E.
std::function<double(double)> nuBar(const AceMaterial& material) {
  const SectionText* text = material.section(1, 452);
  if (!text) return [](double) { return 0.0; };
  SectionCursor in(material.file, *text);
  const ControlRecord head = in.cont();
  if (head.l2 == 1) {
    const std::vector<double> c = in.list().values;
    return [c](double e) {
      double sum = 0, power = 1;
      for (const double v : c) {
        sum += v * power;
        power *= e;
      }
      return sum;
    };
  }
  const Tab1Record table = in.tab1();
  return [table](double e) { return clampedValue(table, e); };
}

// The mean cosine of elastic scattering in the centre of mass at E.
std::function<double(double)> elasticMeanCosine(const AceMaterial& material, const AngularOptions& options) {
  const CosineDistributions d = reactionCosines(material, 2, options);
  if (d.densities.empty()) return [](double) { return 0.0; };
  std::vector<double> x = d.energies, y;
  for (const TabulatedDensity& density : d.densities) y.push_back(densityMean(density));
  return [x, y](double e) { return linearBetween(x, y, e); };
}

}  // namespace

double groundStateQ(int mt, double qm) { return mt == 4 || (mt >= 51 && mt <= 91) ? 0.0 : qm; }

double totalNuBar(const AceMaterial& material, double e) { return nuBar(material)(e); }

Heating computeHeating(const AceMaterial& material, const std::vector<double>& gridEv,
                       const std::vector<ReactionOnGrid>& reactions, const std::vector<double>* total,
                       const HeatingOptions& options) {
  const std::size_t n = gridEv.size();
  const double awr = material.awr;
  Heating out;
  out.totalKerma.assign(n, 0.0);
  const std::vector<PhotonEmission> photons = photonEmissions(material, options.energy);
  const auto nu = nuBar(material);
  const double nu0 = nu(0.0);

  // The photons' energy (eV b) of each reaction, and of the lumped productions (MT 3, 4) that
  // no single reaction owns.
  auto sigmaOf = [&](std::int32_t mt) -> const std::vector<double>* {
    for (const ReactionOnGrid& r : reactions)
      if (r.mt == mt) return r.sigma;
    return nullptr;
  };
  std::vector<double> unowned(n, 0.0);
  auto photonEnergyOf = [&](std::int32_t mt, std::vector<double>& energy, std::vector<double>& squares) {
    bool any = false;
    for (const PhotonEmission& p : photons) {
      if (p.mt != mt) continue;
      any = true;
      const std::vector<double>* sigma = sigmaOf(mt);
      for (std::size_t i = 0; i < n; ++i) {
        const double e = gridEv[i];
        const double mean = p.energy.meanEnergy(e);
        // Photons per reaction.
        double count = clampedValue(p.values, e);
        if (p.mftype == 13) count = sigma && (*sigma)[i] > 0 ? tab1Value(p.values, e) / (*sigma)[i] : 0.0;
        energy[i] += count * mean;
        squares[i] += count * mean * mean;
      }
    }
    return any;
  };
  for (const PhotonEmission& p : photons) {
    if (sigmaOf(p.mt)) continue;
    for (std::size_t i = 0; i < n; ++i) {
      const double e = gridEv[i];
      const double produced = p.mftype == 13 ? tab1Value(p.values, e) : 0.0;  // yields need a sigma
      unowned[i] += produced * p.energy.meanEnergy(e);
    }
  }

  const auto elasticMu = elasticMeanCosine(material, options.angular);
  std::array<std::vector<double>, 5> gas;
  for (std::vector<double>& g : gas) g.assign(n, 0.0);
  std::array<bool, 5> gasMade{};
  for (const ReactionOnGrid& r : reactions) {
    const std::vector<double>& sigma = *r.sigma;
    std::vector<double> photonEnergy(n, 0.0), photonSquares(n, 0.0);
    const bool photonsKnown = photonEnergyOf(r.mt, photonEnergy, photonSquares);
    const int multiplicity = neutronMultiplicity(r.mt);
    std::optional<ReactionEnergyLaws> laws;
    if (multiplicity != 0 && r.mt != 2) laws = reactionEnergyLaws(material, ReactionId{r.mt, r.qLevel}, options.energy, options.angular);
    std::vector<double> kerma(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
      if (sigma[i] == 0) continue;
      const double e = gridEv[i];
      double deposited = 0;
      if (r.mt == 2) {
        deposited = physics::elasticRecoil(e, awr, elasticMu(e));
      } else if (r.mt == 102 && photonsKnown) {
        deposited = physics::captureRecoil(e, awr, photonSquares[i]);
      } else {
        const double mean = laws && !laws->laws.empty() ? meanOutgoingEnergy(*laws, e) : 0.0;
        if (multiplicity == kFissionMultiplicity) {
          deposited = physics::fissionDeposit(e, r.q, nu(e), nu0, mean) - photonEnergy[i];
        } else {
          const double count = laws && (laws->yield || multiplicity < 0) ? laws->yieldAt(e) : multiplicity;
          deposited = physics::depositedEnergy(e, r.q, count * mean, photonEnergy[i]);
        }
      }
      kerma[i] = sigma[i] * deposited;
      out.totalKerma[i] += kerma[i];
    }
    const std::array<int, 5> particles = physics::lightParticles(r.mt);
    for (std::size_t g = 0; g < 5; ++g) {
      if (particles[g] == 0) continue;
      gasMade[g] = true;
      for (std::size_t i = 0; i < n; ++i) gas[g][i] += particles[g] * sigma[i];
    }
    out.kerma.push_back(std::move(kerma));
  }
  for (std::size_t i = 0; i < n; ++i) out.totalKerma[i] -= unowned[i];
  out.numbers.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    double t = 0;
    if (total) {
      t = (*total)[i];
    } else {
      for (const ReactionOnGrid& r : reactions) t += (*r.sigma)[i];
    }
    out.numbers[i] = t > 0 ? out.totalKerma[i] / t * kMeVPerEv : 0.0;
  }
  for (std::size_t g = 0; g < 5; ++g)
    if (gasMade[g]) out.gas.push_back({static_cast<std::int32_t>(203 + g), std::move(gas[g])});
  return out;
}

}  // namespace xslibgen::ace

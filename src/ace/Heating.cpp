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
  return [table](double e) { return valueWithin(table, e); };
}

// The mean cosine of elastic scattering in the centre of mass at E.
std::function<double(double)> elasticMeanCosine(const AceMaterial& material, const AngularOptions& options) {
  const CosineDistributions d = reactionCosines(material, 2, options);
  if (d.densities.empty()) return [](double) { return 0.0; };
  return [x = d.energies, y = d.meanCosines](double e) { return linearBetween(x, y, e); };
}

// The energy release of fission (MF 1 MT 458): the fragments' kinetic energy and the prompt
// photons' energy, EFR + EGP, each a polynomial in E (NPLY + 1 terms); nothing without it.
std::function<double(double)> fissionRelease(const AceMaterial& material) {
  const SectionText* text = material.section(1, 458);
  if (!text) return {};
  SectionCursor in(material.file, *text);
  in.cont();
  const std::vector<double> values = in.list().values;
  constexpr std::size_t kPerOrder = 18, kFragments = 0, kPromptPhotons = 6;
  if (values.size() < kPerOrder) in.fail("the energy release lists fewer than its 18 values");
  return [values](double e) {
    double sum = 0, power = 1;
    for (std::size_t k = 0; k + kPerOrder <= values.size(); k += kPerOrder) {
      sum += (values[k + kFragments] + values[k + kPromptPhotons]) * power;
      power *= e;
    }
    return sum;
  };
}

}  // namespace

double groundStateQ(int mt, double qm) { return mt == 4 || (mt >= 51 && mt <= 91) ? 0.0 : qm; }

double totalNuBar(const AceMaterial& material, double e) { return nuBar(material)(e); }

ReactionDeposits::ReactionDeposits(const AceMaterial& material, const HeatingOptions& options)
    : material_(material),
      options_(options),
      photons_(photonEmissions(material, options.energy)),
      nu_(nuBar(material)),
      nu0_(nu_(0.0)),
      fissionRelease_(fissionRelease(material)),
      elasticMu_(elasticMeanCosine(material, options.angular)) {}

const ReactionDeposits::Reaction& ReactionDeposits::reaction(int mt, double qLevel) const {
  const auto found = reactions_.find(mt);
  if (found != reactions_.end()) return found->second;
  Reaction r;
  r.multiplicity = neutronMultiplicity(mt);
  r.inFile6 = material_.section(6, mt) != nullptr;
  if (r.multiplicity != 0 && mt != 2)
    r.laws = reactionEnergyLaws(material_, ReactionId{mt, qLevel}, options_.energy, options_.angular);
  for (const PhotonEmission& p : photons_)
    if (p.mt == mt) r.photons.push_back(&p);
  return reactions_.emplace(mt, std::move(r)).first->second;
}

double ReactionDeposits::photonEnergy(const Reaction& r, double e, double sigma, double* squares) const {
  double energy = 0;
  for (const PhotonEmission* p : r.photons) {
    const double mean = p->energy.meanEnergy(e);
    // Photons per reaction: a multiplicity, or a production cross section over the reaction's.
    const double count = p->mftype == 13 ? (sigma > 0 ? tab1Value(p->values, e) / sigma : 0.0) : valueWithin(p->values, e);
    energy += count * mean;
    if (squares) *squares += count * (p->energy.meanSquaredEnergy ? p->energy.meanSquaredEnergy(e) : mean * mean);
  }
  return energy;
}

double ReactionDeposits::perReaction(int mt, double q, double qLevel, double e, double sigma) const {
  const Reaction& r = reaction(mt, qLevel);
  const double awr = material_.awr;
  if (mt == 2) return physics::elasticRecoil(e, awr, elasticMu_(e));
  double squares = 0;
  const double photons = photonEnergy(r, e, sigma, &squares);
  if (mt == 102 && !r.photons.empty()) return physics::captureRecoil(e, awr, squares);
  const double mean = r.laws && !r.laws->laws.empty() ? meanOutgoingEnergy(*r.laws, e) : 0.0;
  if (r.multiplicity == kFissionMultiplicity) {
    if (fissionRelease_) return fissionRelease_(e) - photons;
    return physics::fissionDeposit(e, q, nu_(e), nu0_, mean) - photons;
  }
  const double count = r.laws && (r.laws->yield || r.multiplicity < 0) ? r.laws->yieldAt(e) : r.multiplicity;
  // A reaction of MF 6 whose photons no file gives: its products alone are followed, so that
  // the level's energy (QI below the ground state's Q) leaves with photons not counted, as the
  // processing code's heating takes such reactions; of MF 4 and 5 the photons' energy stays.
  const double balanceQ = r.inFile6 && r.photons.empty() ? qLevel : q;
  return physics::depositedEnergy(e, balanceQ, count * mean, photons);
}

Heating computeHeating(const AceMaterial& material, const std::vector<double>& gridEv,
                       const std::vector<ReactionOnGrid>& reactions, const std::vector<double>* total,
                       const HeatingOptions& options) {
  const std::size_t n = gridEv.size();
  Heating out;
  out.totalKerma.assign(n, 0.0);
  const ReactionDeposits deposits(material, options);
  // Photons produced under a lumped MT (3, 4) that no reaction given owns: their energy leaves
  // the total (a multiplicity times the lumped reaction's cross section, from the processing's
  // sums).
  for (const PhotonEmission& p : deposits.photons()) {
    const bool owned = std::any_of(reactions.begin(), reactions.end(), [&](const ReactionOnGrid& r) { return r.mt == p.mt; });
    if (owned) continue;
    const auto lumped = material.crossSections.find(p.mt);
    if (p.mftype != 13 && lumped == material.crossSections.end()) continue;
    for (std::size_t i = 0; i < n; ++i) {
      const double e = gridEv[i];
      const double produced = p.mftype == 13 ? tab1Value(p.values, e) : valueWithin(p.values, e) * tab1Value(lumped->second, e);
      out.totalKerma[i] -= produced * p.energy.meanEnergy(e);
    }
  }
  std::array<std::vector<double>, 5> gas;
  for (std::vector<double>& g : gas) g.assign(n, 0.0);
  std::array<bool, 5> gasMade{};
  for (const ReactionOnGrid& r : reactions) {
    const std::vector<double>& sigma = *r.sigma;
    std::vector<double> kerma(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
      if (sigma[i] == 0) continue;
      kerma[i] = sigma[i] * deposits.perReaction(r.mt, r.q, r.qLevel, gridEv[i], sigma[i]);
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

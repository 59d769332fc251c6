/*
 * Gathers photons from three kinds of section into one list, each with its values against incident
 * energy, an energy law and any cosine densities. Photon products of MF 6 are taken over directly.
 * MF 12 and 13 share one loop, for which transition probabilities are first expanded into discrete
 * lines, so that both forms of MF 12 are treated alike from there on. The expansion follows decays
 * from level to level, so MF 12 is read once for all its decays before the loop reads it again.
 */
#include "ace/PhotonEmissions.hpp"

#include <algorithm>

#include "ace/PhotonProductionSection.hpp"
#include "ace/ProductDistributionSection.hpp"
#include "ace/AceMaterial.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/LegendreSeries.hpp"
#include "physics/LevelCascade.hpp"

namespace xslibgen::ace {
namespace {

// A table of 1 over the energies that `values` spans, or 1e-5 to 2e7 eV where it is empty. Two
// points and one linear range are enough for a constant.
Tab1Record throughout(const Tab1Record& values) {
  Tab1Record p;
  p.ranges.push_back({2, 2});
  const double low = values.x.empty() ? 1e-5 : values.x.front();
  const double high = values.x.empty() ? 2e7 : std::max(values.x.back(), low);
  p.x = {low, high};
  p.y = {1.0, 1.0};
  return p;
}

// A primary photon (LP 2) carries part of the incident energy: with awr 99 and eg 5e6 eV, its mean
// at 1e6 eV is 5e6 + 0.99 * 1e6 = 5.99e6 eV. For other values of LP the mean is eg throughout. The
// closures hold copies, since they outlive the call.
EnergyLaw discreteLine(double eg, std::int32_t lp, double awr) {
  EnergyLaw law;
  law.law = 2;
  law.write = [eg, lp](XssWords& w) {
    w.integer(lp == 2 ? 2 : 0);
    w.real(eg * kMeVPerEv);
  };
  law.meanEnergy = [eg, lp, awr](double e) { return lp == 2 ? eg + awr / (awr + 1) * e : eg; };
  return law;
}

// The continuum of MF 15 as law 4 (its first spectrum set: a photon's continuum is one).
EnergyLaw continuum(const AceMaterial& material, std::int32_t mt, const EnergyOptions& options) {
  const SectionText* mf15 = material.section(15, mt);
  if (!mf15) throw TableFailure{"MF 12/13 MT " + std::to_string(mt) + " gives a continuum photon and no MF 15 section"};
  const std::vector<PhotonSpectrum> spectra = readPhotonSpectra(material.file, *mf15);
  if (spectra.empty()) throw TableFailure{"MF 15 MT " + std::to_string(mt) + " gives no spectrum"};
  const PhotonSpectrum& s = spectra.front();
  std::vector<TabulatedDensity> densities;
  std::vector<double> means, squares;
  // The densities are made in MeV for the table, but the law's means are asked for in eV, so the
  // mean is divided by the factor once and the second moment twice: 2 MeV becomes 2e6 eV, 5 MeV
  // squared becomes 5e12 eV squared.
  for (const Tab1Record& g : s.spectra) {
    densities.push_back(densityFromTable(g, options.tolerance, kMeVPerEv));
    means.push_back(densityMean(densities.back()) / kMeVPerEv);
    squares.push_back(densitySecondMoment(densities.back()) / (kMeVPerEv * kMeVPerEv));
  }
  EnergyLaw law;
  law.law = 4;
  // Copies for the closures to capture, as `s` refers into a local vector that is gone after the
  // return.
  const std::vector<double> energies = s.energies;
  const std::vector<InterpolationRange> ranges = s.ranges;
  law.write = [energies, ranges, densities](XssWords& w) { appendSpectra(w, ranges, energies, densities); };
  law.meanEnergy = [energies, means](double e) { return linearBetween(energies, means, e); };
  law.meanSquaredEnergy = [energies, squares](double e) { return linearBetween(energies, squares, e); };
  return law;
}

// The MF 14 angles of the photon of energy eg from level es.
void addAngles(PhotonEmission& photon, const PhotonAngularSection* angles, double eg, double es,
               double tolerance) {
  // Leaving `angles` empty is what marks the photon as isotropic for buildPhotonBlocks.
  if (!angles || angles->allIsotropic) return;
  for (const PhotonAngles& a : angles->photons) {
    // Photons are matched by exact equality of both energies, with no tolerance; one that matches
    // no anisotropic entry stays isotropic.
    if (a.isotropic || a.eg != eg || a.es != es) continue;
    photon.angleEnergies = a.energies;
    // An entry holds either Legendre coefficients or tables, one for each energy, so `angles`
    // grows in step with angleEnergies.
    for (std::size_t k = 0; k < a.energies.size(); ++k) {
      if (!a.legendre.empty()) {
        const std::vector<double>& c = a.legendre[k];
        photon.angles.push_back(tabulateDensity([&](double mu) { return physics::legendreDistribution(c, mu); }, -1, 1, tolerance));
      } else {
        photon.angles.push_back(densityFromTable(a.tables[k], tolerance));
      }
    }
    return;
  }
}

// The fields are filled by position, so their order must follow that of LevelDecay. LP has no
// place there; cascadeProductions takes it from the section.
physics::LevelDecay decayOf(const LevelTransitions& t) {
  return {t.level, t.to, t.probability, t.photonProbability};
}

// The lines of a level's cascade as photons of constant multiplicity from the reaction's
// threshold, each from its level, the most energetic first (as the processing code numbers
// them).
std::vector<PhotonProduction> cascadeProductions(const AceMaterial& material, int mt, const LevelTransitions& t,
                                                 const std::vector<physics::LevelDecay>& decays) {
  const auto sigma = material.crossSections.find(mt);
  const double low = sigma != material.crossSections.end() && !sigma->second.x.empty() ? sigma->second.x.front() : 1e-5;
  std::vector<physics::CascadeLine> cascade = physics::cascadeLines(decayOf(t), decays);
  // Stable, so that lines of equal energy keep the order of the cascade and with it their numbers.
  std::stable_sort(cascade.begin(), cascade.end(),
                   [](const physics::CascadeLine& a, const physics::CascadeLine& b) { return a.energy > b.energy; });
  std::vector<PhotonProduction> lines;
  for (const physics::CascadeLine& line : cascade) {
    // LF 2 sends the line to discreteLine later, never to the continuum of MF 15.
    PhotonProduction p{line.energy, line.from, t.lp, 2, {}};
    p.values.ranges.push_back({2, 2});
    // The upper end is raised to a threshold above 2e7 eV, so that the energies never fall.
    p.values.x = {low, std::max(2e7, low)};
    p.values.y = {line.photons, line.photons};
    lines.push_back(std::move(p));
  }
  return lines;
}

}  // namespace

std::vector<PhotonEmission> photonEmissions(const AceMaterial& material, const EnergyOptions& options) {
  std::vector<PhotonEmission> out;
  const double awr = material.awr;
  for (const std::int32_t mt : sectionMts(material, 6)) {
    const ProductDistributionSection s = readProductDistribution(material.file, *material.section(6, mt));
    for (const ProductDistribution& p : s.products) {
      if (!isPhoton(p)) continue;
      if (p.law != 1)
        throw TableFailure{"MF 6 MT " + std::to_string(mt) + ": a photon of LAW " + std::to_string(p.law) + " is not converted"};
      PhotonEmission photon;
      photon.mt = mt;
      // buildPhotonBlocks treats whatever is not 13 as a multiplicity, so this yield is multiplied
      // by the reaction's cross section.
      photon.mftype = 16;
      photon.values = p.yield;
      // The photons' energies as law 4, discrete lines first; their angles taken as isotropic.
      photon.energy = outgoingEnergiesLaw(p);
      // Must follow the assignment of the whole law, which would overwrite it.
      photon.energy.probability = throughout(p.yield);
      out.push_back(std::move(photon));
    }
  }
  // The levels' decays that MF 12 gives as transition probabilities (LO 2), for the cascades.
  std::vector<physics::LevelDecay> decays;
  for (const std::int32_t mt : sectionMts(material, 12)) {
    const PhotonProductionSection s = readPhotonProduction(material.file, *material.section(12, mt));
    if (s.lo == 2) decays.push_back(decayOf(s.transitions));
  }
  for (const std::int32_t mf : {12, 13}) {
    for (const std::int32_t mt : sectionMts(material, mf)) {
      const PhotonProductionSection s = readPhotonProduction(material.file, *material.section(mf, mt));
      std::optional<PhotonAngularSection> angles;
      if (const SectionText* mf14 = material.section(14, mt)) angles = readPhotonAngles(material.file, *mf14);
      // The reader sets LO to 1 for MF 13, so only MF 12 can take the cascade branch.
      const std::vector<PhotonProduction> productions = s.lo == 2 ? cascadeProductions(material, mt, s.transitions, decays) : s.photons;
      for (const PhotonProduction& p : productions) {
        PhotonEmission photon;
        photon.mt = mt;
        photon.mftype = mf;
        photon.values = p.values;
        photon.energy = p.lf == 1 ? continuum(material, mt, options) : discreteLine(p.eg, p.lp, awr);
        photon.energy.probability = throughout(p.values);
        addAngles(photon, angles ? &*angles : nullptr, p.eg, p.es, options.tolerance);
        out.push_back(std::move(photon));
      }
    }
  }
  return out;
}

}  // namespace xslibgen::ace

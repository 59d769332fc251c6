#pragma once
// The photon files of a reaction read whole: MF 12 (multiplicities, LO 1; transition
// probabilities between levels, LO 2), MF 13 (photon production cross sections), MF 14 (the
// photons' angular distributions) and MF 15 (the continuum photons' energy spectra).

#include <cstdint>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

// One photon of MF 12 or 13: its energy EG (0 for a continuum), the level it comes from (ES),
// LP (2: a primary photon, whose energy is EG + A / (A + 1) E), LF (1: a continuum of MF 15,
// 2: a discrete line) and its multiplicity or cross section as a function of E.
struct PhotonProduction {
  double eg = 0, es = 0;
  std::int32_t lp = 0, lf = 2;
  Tab1Record values;
};

// MF 12 LO 2: from the level at `level` (eV), the transitions to lower levels with their
// probabilities (and, LG 2, the probability that the transition emits a photon).
struct LevelTransitions {
  double level = 0;
  std::int32_t lp = 0;
  std::vector<double> to, probability, photonProbability;
};

struct PhotonProductionSection {
  std::int32_t mf = 12, mt = 0;
  double awr = 0;
  std::int32_t lo = 1;
  std::vector<PhotonProduction> photons;  // LO 1, and MF 13
  LevelTransitions transitions;          // LO 2
};

PhotonProductionSection readPhotonProduction(const std::string& file, const SectionText& text);

// MF 14: isotropic photons, or the Legendre coefficients (LTT 1) or tabulated densities (LTT 2)
// of each anisotropic photon at incident energies.
struct PhotonAngles {
  double eg = 0, es = 0;
  bool isotropic = true;
  std::vector<double> energies;
  std::vector<std::vector<double>> legendre;  // LTT 1
  std::vector<Tab1Record> tables;             // LTT 2
};
struct PhotonAngularSection {
  bool allIsotropic = true;  // LI 1
  std::vector<PhotonAngles> photons;
};
PhotonAngularSection readPhotonAngles(const std::string& file, const SectionText& text);

// MF 15: the continuum photons' spectra, each with its probability p(E).
struct PhotonSpectrum {
  Tab1Record probability;
  std::vector<InterpolationRange> ranges;
  std::vector<double> energies;
  std::vector<Tab1Record> spectra;  // g(E') per eV
};
std::vector<PhotonSpectrum> readPhotonSpectra(const std::string& file, const SectionText& text);

}  // namespace xslibgen::ace

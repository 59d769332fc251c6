#pragma once
// An MF 6 section read whole: for each reaction product its yield y(E) and its energy-angle
// law LAW: 0 unknown, 1 continuum (Legendre, Kalbach-Mann or tabulated angles with each
// outgoing energy), 2 discrete two-body (angles alone), 3 isotropic two-body, 4 recoil of a
// two-body reaction, 5 charged-particle elastic, 6 N-body phase space, 7 laboratory
// angle-energy.

#include <cstdint>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

// LAW 1 at one incident energy: NEP outgoing energies, each with NA + 1 values (b_0 ... b_NA),
// ND of them discrete lines (first).
struct ContinuumAtEnergy {
  double energy = 0;
  std::int32_t nd = 0, na = 0;
  std::vector<double> eout;               // eV
  std::vector<std::vector<double>> b;     // b[k] for eout[k]: b_0 (per eV) then the rest
};

// LAW 2 at one incident energy: Legendre coefficients a_1 ... (LANG 0) or (mu, p) pairs
// (LANG 12 histogram, 12 lin-lin, 14 log-lin).
struct TwoBodyAtEnergy {
  double energy = 0;
  std::int32_t lang = 0;
  std::vector<double> values;
};

// LAW 7 at one incident energy: for each cosine, the outgoing energies' f(mu, E').
struct LabAngleEnergyAtEnergy {
  double energy = 0;
  std::vector<InterpolationRange> cosineRanges;
  std::vector<Tab1Record> cosines;  // c2 is mu
};

struct ProductDistribution {
  double zap = 0, awp = 0;
  std::int32_t lip = 0, law = 0;
  Tab1Record yield;
  std::vector<InterpolationRange> ranges;  // between incident energies
  std::int32_t lang = 0, lep = 0;          // LAW 1
  std::vector<ContinuumAtEnergy> continuum;
  std::vector<TwoBodyAtEnergy> twoBody;
  std::vector<LabAngleEnergyAtEnergy> labAngleEnergy;
  double apsx = 0;                          // LAW 6: total mass ratio, and NPSX
  std::int32_t npsx = 0;
};

struct ProductDistributionSection {
  double za = 0, awr = 0;
  std::int32_t lct = 0;  // 1 lab, 2 centre of mass, 3 centre of mass for light products, 4 mixed
  std::vector<ProductDistribution> products;
};

ProductDistributionSection readProductDistribution(const std::string& file, const SectionText& text);

// Whether a product is a neutron (ZAP 1), a photon (ZAP 0).
inline bool isNeutron(const ProductDistribution& p) { return p.zap == 1; }
inline bool isPhoton(const ProductDistribution& p) { return p.zap == 0; }

}  // namespace xslibgen::ace

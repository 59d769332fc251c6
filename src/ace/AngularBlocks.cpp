/*
 * Builds the angular part of a table: for MT 2 and then each reaction in mtsEmitting, the cosine
 * distributions by incident energy. reactionCosines reads MF 4 or, without it, the neutron product
 * of MF 6, and brings Legendre series and tabulated laws to one tabulated form. buildAngularBlock
 * gives each reaction one LAND entry and appends its tables to the AND words. A reaction's
 * energies, densities and mean cosines are parallel vectors and must stay equally long.
 */
#include "ace/AngularBlocks.hpp"

#include "ace/DensityWords.hpp"
#include "ace/AngularDistributionSection.hpp"
#include "ace/ProductDistributionSection.hpp"
#include "physics/LegendreSeries.hpp"

namespace xslibgen::ace {
namespace {

TabulatedDensity legendreDensity(const std::vector<double>& a, double tolerance) {
  if (a.empty()) return isotropicCosines();
  return tabulateDensity([&](double mu) { return physics::legendreDistribution(a, mu); }, -1.0, 1.0, tolerance);
}

// Where two incident energies are the same (the boundary of LTT 3's two ranges), the upper one.
void keepUpperOfEqualEnergies(CosineDistributions& d) {
  // k stays put after an erase, so a run of equal energies shrinks to its last member: 1, 2, 2, 3
  // loses the first 2 along with its density and mean.
  for (std::size_t k = 1; k < d.energies.size();) {
    if (d.energies[k] == d.energies[k - 1]) {
      d.energies.erase(d.energies.begin() + static_cast<std::ptrdiff_t>(k - 1));
      d.densities.erase(d.densities.begin() + static_cast<std::ptrdiff_t>(k - 1));
      d.meanCosines.erase(d.meanCosines.begin() + static_cast<std::ptrdiff_t>(k - 1));
    } else {
      ++k;
    }
  }
}

CosineDistributions fromFile4(const std::string& file, const SectionText& text, const AngularOptions& options) {
  const AngularDistributionSection section = readAngularDistribution(file, text);
  CosineDistributions d;
  d.centreOfMass = section.centreOfMass;
  // Returned without densities, which buildAngularBlock writes as a LAND entry of 0.
  if (section.isotropic) return d;
  for (const CosineDistribution& at : section.energies) {
    d.energies.push_back(at.energy);
    // The first coefficient held is that of order 1, which is the mean cosine itself; with no
    // coefficients the distribution is isotropic and its mean 0.
    d.meanCosines.push_back(at.tabulated ? densityMean(densityFromTable(at.table, options.tolerance))
                                         : (at.legendre.empty() ? 0.0 : at.legendre.front()));
    d.densities.push_back(cosinesOrIsotropic(at.tabulated ? densityFromTable(at.table, options.tolerance)
                                                          : legendreDensity(at.legendre, options.tolerance)));
  }
  keepUpperOfEqualEnergies(d);
  return d;
}

// A two-body product's angles (MF 6 LAW 2): Legendre coefficients (LANG 0) or (mu, p) pairs
// with the interpolation law LANG - 10.
TabulatedDensity twoBodyDensity(const TwoBodyAtEnergy& at, double tolerance) {
  if (at.lang == 0) return legendreDensity(at.values, tolerance);
  Tab1Record table;
  // One range spans all the pairs: LANG 12 with four values gives two points under law 2, lin-lin.
  table.ranges.push_back({static_cast<std::int32_t>(at.values.size() / 2), at.lang - 10});
  for (std::size_t k = 0; k + 1 < at.values.size(); k += 2) {
    table.x.push_back(at.values[k]);
    table.y.push_back(at.values[k + 1]);
  }
  return cosinesOrIsotropic(densityFromTable(table, tolerance));
}

}  // namespace

CosineDistributions reactionCosines(const AceMaterial& material, std::int32_t mt,
                                    const AngularOptions& options) {
  if (const SectionText* mf4 = material.section(4, mt)) return fromFile4(material.file, *mf4, options);
  CosineDistributions d;
  const SectionText* mf6 = material.section(6, mt);
  if (!mf6) return d;
  const ProductDistributionSection section = readProductDistribution(material.file, *mf6);
  for (const ProductDistribution& p : section.products) {
    if (!isNeutron(p)) continue;
    d.centreOfMass = section.lct != 1;
    if (p.law == 2) {
      for (const TwoBodyAtEnergy& at : p.twoBody) {
        d.energies.push_back(at.energy);
        d.densities.push_back(twoBodyDensity(at, options.tolerance));
        d.meanCosines.push_back(at.lang == 0 ? (at.values.empty() ? 0.0 : at.values.front()) : densityMean(d.densities.back()));
      }
      keepUpperOfEqualEnergies(d);
    } else if (p.law == 1 || p.law == 6 || p.law == 7) {
      d.inEnergyDistribution = true;
    }
    // Only the first neutron product is used, whatever its law.
    break;
  }
  return d;
}

AngularBlock buildAngularBlock(const AceMaterial& material,
                               const std::vector<int>& mtsEmitting,
                               const AngularOptions& options) {
  AngularBlock block;
  XssWords and_;
  // Elastic scattering comes first, so LAND holds one entry more than mtsEmitting, in the same
  // order after it.
  std::vector<int> mts{2};
  mts.insert(mts.end(), mtsEmitting.begin(), mtsEmitting.end());
  for (const std::int32_t mt : mts) {
    const CosineDistributions d = reactionCosines(material, mt, options);
    // Tested before the empty case, since these distributions have no densities either and would
    // otherwise get 0 instead of -1.
    if (d.inEnergyDistribution) {
      block.land.push_back(-1);
      continue;
    }
    if (d.densities.empty()) {
      block.land.push_back(0);
      continue;
    }
    block.land.push_back(and_.nextPlace());
    and_.integer(static_cast<std::int64_t>(d.energies.size()));
    for (const double e : d.energies) and_.real(e * kMeVPerEv);
    const std::size_t locators = and_.size();
    // Where a density starts depends on the lengths of those before it, so the locators are held
    // open here and filled in as each is appended. Their minus sign marks a tabulated
    // distribution.
    for (std::size_t k = 0; k < d.energies.size(); ++k) reserveWord(and_);
    for (std::size_t k = 0; k < d.densities.size(); ++k) {
      and_.setInteger(locators + k, -and_.nextPlace());
      appendDensity(and_, d.densities[k]);
    }
  }
  block.and_ = std::move(and_.words);
  return block;
}

}  // namespace xslibgen::ace

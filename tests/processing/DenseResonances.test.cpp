// The processing's cross sections of a dense capture resonance region (a heavy target's
// keV range: 200 single-level Breit-Wigner levels 5-35 eV apart from 10 to 14 keV, capture
// width 0.023 eV, neutron widths of a Porter-Thomas spread) against the exact curves: at 0 K
// the reconstruction at a tolerance a hundred times finer, broadened to room temperature by
// the free-gas kernel. At every energy (eight a broadened interval) the broadened grid is
// within errmax of the exact broadened curve, as the 0 K grid is of the exact 0 K curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "endf/EndfRecordWriter.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/FreeGasKernel.hpp"
#include "processing/MaterialCrossSections.hpp"
#include "support/EndfRecords.hpp"

namespace xslibgen::test {
namespace {

constexpr std::int32_t kMat = 9237;
constexpr double kAwr = 236.0058;

SectionText section(std::int32_t mf, std::int32_t mt, const std::vector<std::string>& texts) {
  return sectionText(kMat, mf, mt, texts);
}

std::vector<SectionText> denseCapture() {
  std::vector<double> levels;
  std::uint64_t seed = 7;
  const auto uniform = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  for (double e = 1e4; e < 1.4e4;) {
    e += 5 + 30 * uniform();
    const double g = std::sqrt(-2 * std::log(uniform() + 1e-300)) * std::cos(6.283185307 * uniform());
    const double gn = 0.5 * g * g + 1e-4, gg = 0.023;
    levels.insert(levels.end(), {e, 0.5, gn + gg, gn, gg, 0.0});
  }
  const int nrs = static_cast<int>(levels.size() / 6);
  std::vector<std::string> mf2 = {record({92238.0, kAwr, 0, 0, 1, 0}),
                                  record({92238.0, 1.0, 0, 0, 1, 0}),
                                  record({1e-5, 2e4, 1, 1, 0, 0}),
                                  record({0.0, 0.94, 0, 0, 1, 0}),
                                  record({kAwr, 0.0, 0, 0, 6 * nrs, nrs})};
  listValues(mf2, levels);
  return {section(1, 451, {record({92238.0, kAwr, 1, 0, 0, 0}), record({0.0, 0.0, 0, 0, 0, 6}),
                           record({1.0, 2e7, 0, 0, 10, 7}), record({0.0, 0.0, 0, 0, 1, 0}),
                           " 92-U -238 DENSE"}),
          section(2, 151, mf2),
          section(3, 102, {record({92238.0, kAwr, 0, 0, 0, 0}), record({4.8e6, 4.8e6, 0, 0, 1, 2}),
                           record({2, 2}), record({1e-5, 0.0, 2e7, 0.0})})};
}

TEST(DenseResonances, BroadenedWithinErrmaxOfTheExactCurveAtEveryEnergy) {
  processing::SectionsInHand sections("dense.endf", denseCapture());
  processing::MaterialCrossSections material(sections);
  processing::Request exactly;
  exactly.kelvin = 0.0;
  exactly.criteria.tolerance = 1e-5;
  exactly.criteria.errint = 1e-15;
  processing::CrossSections exact;
  try {
    exact = material.reactions({102}, exactly);
  } catch (const DataUnsound& unsound) {
    FAIL() << unsound.message;
  } catch (const SectionMissing& missing) {
    FAIL() << sectionTitle(missing.section);
  }
  ASSERT_EQ(exact.message, "");
  const Tab1Record exactZero = exact.tables->at(102);
  processing::Request asked;
  asked.kelvin = 293.6;
  const processing::CrossSections made = material.reactions({102}, asked);
  ASSERT_EQ(made.message, "");
  const Tab1Record& warm = made.tables->at(102);

  physics::FreeGasKernel kernel({&exactZero}, kAwr, 293.6);
  std::vector<double> v;
  std::size_t judged = 0, beyond = 0;
  double worst = 0;
  for (std::size_t k = 0; k + 1 < warm.x.size(); ++k) {
    if (warm.x[k] < 9e3 || warm.x[k + 1] > 1.45e4) continue;
    for (int j = 1; j < 8; ++j) {
      const double e = warm.x[k] + (warm.x[k + 1] - warm.x[k]) * j / 8;
      kernel.at(e, v);
      const double off = std::fabs(tab1Value(warm, e) - v[0]) / v[0];
      ++judged;
      worst = std::max(worst, off);
      if (off > asked.criteria.largestError()) ++beyond;
    }
  }
  EXPECT_GT(judged, 50000u);
  EXPECT_EQ(beyond, 0u) << "of " << judged << " energies; the worst off by " << worst;
}

}  // namespace
}  // namespace xslibgen::test

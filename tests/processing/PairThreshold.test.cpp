// A reaction an R-Matrix Limited pair makes opens at the pair's threshold: its MF 3 table, zero
// from 1e-5 eV with QI -1.219 MeV on a target of AWR 34.6685, is moved up to the kinematic
// threshold -QI (AWR + 1) / AWR = 1254161.602 eV in nine digits (1254161.61), where at seven
// (1254163) the resonances' inelastic scattering between would be cut off. A level of MF 3
// alone (MT 52) keeps the seven digits of the processing code's rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "endf/EndfRecordWriter.hpp"
#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/ResonanceCrossSections.hpp"
#include "processing/MaterialCrossSections.hpp"
#include "support/EndfRecords.hpp"

namespace xslibgen::test {
namespace {

constexpr std::int32_t kMat = 1725;
constexpr double kAwr = 34.6685, kZa = 17035.0, kQ = -1.219e6;

SectionText section(std::int32_t mf, std::int32_t mt, const std::vector<std::string>& texts) {
  return sectionText(kMat, mf, mt, texts);
}

// Photon, neutron (target spin 0) and an inelastic pair of MT 51; one group J 1/2 of an
// s-wave neutron channel and an s-wave inelastic one, a level at 1.3 MeV; to 1.5 MeV.
std::vector<std::string> resonances() {
  std::vector<std::string> lines = {record({kZa, kAwr, 0, 0, 1, 0}), record({kZa, 1.0, 0, 0, 1, 0}),
                                    record({1e-5, 1.5e6, 1, 7, 0, 1}), record({0.0, 0.0, 0, 3, 1, 0}),
                                    record({0.0, 0.0, 3, 0, 36, 6})};
  listValues(lines, {0.0, kAwr + 1, 0.0, 17.0, 1.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0,
                     1.0, kAwr, 0.0, 17.0, 0.5, 0.0, 0.0, 1.0, 0.0, 2.0, 1.0, 1.0,
                     1.0, kAwr, 0.0, 17.0, 0.5, 0.0, kQ, 1.0, 0.0, 51.0, 1.0, 1.0});
  lines.push_back(record({0.5, 0.0, 0, 0, 18, 3}));
  listValues(lines, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0, 0.5, 0.0, 0.55, 0.55, 3.0, 0.0, 0.5, 0.0, 0.55, 0.55});
  lines.push_back(record({0.0, 0.0, 0, 1, 6, 1}));
  listValues(lines, {1.3e6, 0.5, 2000.0, 800.0, 0.0, 0.0});
  return lines;
}

SectionText zero(int mt, double qi) {
  return section(3, mt, {record({kZa, kAwr, 0, 0, 0, 0}), record({0.0, qi, 0, 0, 1, 2}), record({2, 2}),
                         record({1e-5, 0.0, 2e7, 0.0})});
}

TEST(PairThreshold, APairsReactionOpensAtItsThresholdInNineDigits) {
  processing::SectionsInHand sections(
      "pair.endf",
      {section(1, 451, {record({kZa, kAwr, 1, 0, 0, 0}), record({0.0, 0.0, 0, 0, 0, 6}),
                        record({1.0, 2e7, 0, 0, 10, 7}), record({0.0, 0.0, 0, 0, 1, 0}), " 17-CL- 35 TEST"}),
       section(2, 151, resonances()), zero(2, 0.0), zero(51, kQ), zero(52, -2e6), zero(102, 0.0)});
  processing::MaterialCrossSections material(sections);
  processing::Request asked;
  asked.kelvin = 0.0;
  const processing::CrossSections made = material.reactions({2, 51, 52, 102}, asked);
  ASSERT_EQ(made.message, "");
  const Tab1Record& inelastic = made.tables->at(51);
  EXPECT_EQ(inelastic.x.front(), 1254161.61);
  EXPECT_EQ(made.changes.at(51),
            "its first energy 1e-05 eV moved to 1254161.61 eV, just above the kinematic threshold "
            "-QI (AWR + 1) / AWR = 1254161.6 eV");
  // Just above it the resonance's value, as the range gives it there (within the grid's 1 %).
  ResonanceParameters parameters;
  ASSERT_FALSE(readResonanceParameters(resonances(), parameters));
  const physics::RangeCrossSections range(parameters.isotopes.at(0).ranges.at(0), kAwr);
  const double e = 1254162.0, expected = range.at(e).otherOf(51);
  EXPECT_GT(expected, 0.0);
  EXPECT_NEAR(tab1Value(inelastic, e), expected, 1e-2 * expected);
  // A level of MF 3 alone: seven digits and one.
  EXPECT_EQ(made.tables->at(52).x.front(), 2057690.0);
}

}  // namespace
}  // namespace xslibgen::test

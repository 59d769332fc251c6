// A whole table from a small literal material: the layout (NXS, JXS) against its blocks, and
// each block of the cross sections and fission neutrons against hand-worked values.
#include "ace/TableAssembly.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ace/LiteralMaterial.hpp"
#include "ace/NeutronReactions.hpp"
#include "ace/SectionCursor.hpp"
#include "ace/TableContents.hpp"

namespace xslibgen::ace {
namespace {

using test::literalMaterial;

struct Words {
  std::vector<double> values;
  // Equal to within rounding (energies are given in eV and written in MeV).
  bool operator==(const std::vector<double>& expected) const {
    if (values.size() != expected.size()) return false;
    for (std::size_t k = 0; k < values.size(); ++k)
      if (std::abs(values[k] - expected[k]) > 1e-13 * std::abs(expected[k])) return false;
    return true;
  }
  friend std::ostream& operator<<(std::ostream& out, const Words& w) {
    for (const double v : w.values) out << v << ' ';
    return out;
  }
};

Words words(const AceTable& t, int from, int count) {
  return {{t.xss.begin() + from - 1, t.xss.begin() + from - 1 + count}};
}

class LiteralTable : public ::testing::Test {
 protected:
  void SetUp() override { made = assembleTable(literalMaterial(), {"80c", "01/02/27", "literal"}); }
  MadeTable made;
  const AceTable& t() const { return made.table; }
};

TEST_F(LiteralTable, PlacesEveryBlockAfterTheOneBefore) {
  EXPECT_EQ(t().zaid, "92235.80c");
  EXPECT_EQ(t().matLabel, "mat9999");
  // Lengths worked by hand: ESZ 5 x 5; NU 1 + 7 + 4; MTR, LQR, TYR, LSIG 3 each; SIG 4 + 7 + 7;
  // LAND 3, AND 0; LDLW 2, DLW 2 x 37; DNU 7, BDD 2 x 7, DNEDL 2, DNED 2 x 37.
  const std::array<std::int32_t, 32> jxs = {1,  26, 38, 41, 44, 47, 50, 68, 71, 71, 73, 0, 0, 0, 0, 0,
                                            0,  0,  0,  0,  54, 243, 0, 147, 154, 168, 170};
  EXPECT_EQ(t().jxs, jxs);
  const std::array<std::int32_t, 16> nxs = {243, 92235, 5, 3, 2, 0, 0, 2, 0, 92, 235};
  EXPECT_EQ(t().nxs, nxs);
  EXPECT_EQ(t().xss.size(), 243u);
  EXPECT_EQ(t().integral.size(), 243u);
}

TEST_F(LiteralTable, EszHoldsTheGridTotalAbsorptionElasticAndHeating) {
  const std::vector<double> esz = {1e-11, 1e-6, 1, 6, 20,         610, 70, 6.3, 5.81, 5.701,
                                   100,   10,   0.1, 0.01, 0.001, 10, 10, 5,  4,    3};
  EXPECT_EQ(words(t(), 1, 20), esz);
  // The heating numbers by energy balance, worked by hand (no photon file: their energy stays):
  // elastic E 2A / (A + 1)^2, capture E + Q, (n,2n) E + Q - 2 x 1.083333 MeV (the mean of the
  // spectrum), fission (no energy release given) Q + 1.307 E - 8.07 MeV (nu(E) - nu(0))
  // - nu(E) 1.083333 MeV; summed over the reactions' cross sections and divided by the total.
  // At 1e-5 eV: 500 (193 - 2.4 x 1.083333) + 100 x 6.5 over 610.
  const std::vector<double> heating = {157.131148, 136.928572, 36.379897, 58.921937, 74.158884};
  const std::vector<double> numbers = words(t(), 21, 5).values;
  for (std::size_t k = 0; k < heating.size(); ++k) EXPECT_NEAR(numbers[k], heating[k], 2e-6) << k;
}

TEST_F(LiteralTable, ReactionsWithNeutronsFirstTheirYieldsFramesAndThresholds) {
  EXPECT_EQ(words(t(), 38, 3), (std::vector<double>{16, 18, 102}));
  EXPECT_EQ(words(t(), 41, 3), (std::vector<double>{-5.3, 193, 6.5}));
  // (n,2n) in the laboratory: MF 5 gives its energies there, though MF 4 gives its angles in
  // the centre of mass.
  EXPECT_EQ(words(t(), 44, 3), (std::vector<double>{2, 19, 0}));
  EXPECT_EQ(words(t(), 47, 3), (std::vector<double>{1, 5, 12}));
  const std::vector<double> sig = {4, 2, 0, 0.5,                      // MT 16 from 6 MeV
                                   1, 5, 500, 50, 1.2, 1.8, 2.2,      // MT 18
                                   1, 5, 100, 10, 0.1, 0.01, 0.001};  // MT 102
  EXPECT_EQ(words(t(), 50, 18), sig);
  EXPECT_EQ(words(t(), 54, 2), (std::vector<double>{1, 5}));  // FIS: MT 18's place in SIG
}

TEST_F(LiteralTable, NuGivesThePromptTableThenTheTotalPolynomialInMeV) {
  const std::vector<double> nu = {-7, 2, 0, 2, 1e-11, 20, 2.384, 5.39,  // prompt, LNU 2
                                  1,  2, 2.4, 0.15};                    // total: 2.4 + 1.5e-7 E(eV)
  EXPECT_EQ(words(t(), 26, 12), nu);
}

TEST_F(LiteralTable, DelayedGroupsTheirDecayConstantsAndSpectra) {
  EXPECT_EQ(words(t(), 147, 7), (std::vector<double>{2, 0, 2, 1e-11, 20, 0.016, 0.01}));
  const std::vector<double> bdd = {1.25e-10, 0, 2, 1e-11, 20, 1, 1, 3e-8, 0, 2, 1e-11, 20, 1, 1};
  EXPECT_EQ(words(t(), 154, 14), bdd);
  EXPECT_EQ(words(t(), 168, 2), (std::vector<double>{1, 38}));
  // LNW, LAW 4, IDAT 10, its energies with probability 1; then the law: NR 0, NE 2, the
  // energies, the spectra's places 16 and 27, each INTT 2, NP 3, E' 0 1 3 MeV, the density per
  // MeV and its cumulative distribution.
  const std::vector<double> group = {0, 4, 10, 0, 2, 1e-11, 20, 1, 1,
                                     0, 2, 1e-11, 20, 16, 27,
                                     2, 3, 0, 1, 3, 0.5, 0.5, 0, 0, 0.5, 1,
                                     2, 3, 0, 1, 3, 0.5, 0.5, 0, 0, 0.5, 1};
  EXPECT_EQ(words(t(), 170, 37), group);
  std::vector<double> second = group;
  for (const std::size_t k : {2u, 13u, 14u}) second[k] += 37;
  EXPECT_EQ(words(t(), 207, 37), second);
}

TEST_F(LiteralTable, AngularAndEnergyLocatorsPointIntoTheirBlocks) {
  EXPECT_EQ(words(t(), 68, 3), (std::vector<double>{0, 0, 0}));  // isotropic
  EXPECT_EQ(words(t(), 71, 2), (std::vector<double>{1, 38}));
  EXPECT_EQ(words(t(), 73 + 37, 3), (std::vector<double>{0, 4, 47}));  // IDAT counts from DLW
}

TEST_F(LiteralTable, TheLayoutCheckFindsNothingAndEachDamage) {
  EXPECT_EQ(layoutProblems(t()), std::vector<std::string>{});
  const struct {
    int at;  // 1-based word of XSS, or -slot for a JXS slot
    double value;
    std::string problem;
  } cases[] = {
      {47 + 1, 40, "reaction 2 of 3 (MT 18): its SIG words (LSIG 40) do not give IE, NE = NES - IE + 1 and NE values within XSS"},
      {44, 0, "MT 16 is among the first NXS(5) reactions but emits no neutron (TYR 0)"},
      {46, 1, "MT 102 emits neutrons (TYR 1) but is not among the first NXS(5) reactions"},
      {3, 1e-7, "ESZ's energy 3 is not positive and above the one before"},
      {68, 900, "LAND(1) does not point into XSS"},
      {-jxs::kFis, 60, "JXS(21) does not point to MT 18's cross section in SIG"},
      {-jxs::kEnd, 60, "JXS(22) is 60, not the last word 243"},
  };
  for (const auto& c : cases) {
    AceTable damaged = t();
    if (c.at > 0) damaged.xss[static_cast<std::size_t>(c.at - 1)] = c.value;
    else jxsAt(damaged, -c.at) = static_cast<std::int32_t>(c.value);
    EXPECT_EQ(layoutProblems(damaged), std::vector<std::string>{c.problem});
  }
}

TEST_F(LiteralTable, IntegersAreMarkedAsSuch) {
  EXPECT_TRUE(t().integral[37]);   // MTR(1)
  EXPECT_FALSE(t().integral[40]);  // LQR(1)
  EXPECT_TRUE(t().integral[49]);   // SIG's IE
  EXPECT_FALSE(t().integral[51]);
}

TEST(TableAssembly, NamesWhatIsMissing) {
  const auto without = [](int mf, int mt) {
    AceMaterial m = literalMaterial();
    if (mf == 3) m.crossSections.erase(mt);
    std::erase_if(m.sections, [&](const SectionText& s) { return s.section.mf == mf && s.section.mt == mt; });
    return m;
  };
  const struct {
    int mf, mt;
    std::string message;
  } cases[] = {
      {3, 1, "MF 3 MT 1 is not there"},
      {3, 2, "MF 3 MT 2 is not there"},
      {1, 452, "the material fissions but MF 1 MT 452 is not there"},
      {4, 16, "MT 16 emits neutrons, but the material has neither MF 4 nor MF 6 for it"},
      {5, 18, "MT 18 emits neutrons but MF 5 MT 18 is not there"},
  };
  for (const auto& c : cases) {
    try {
      assembleTable(without(c.mf, c.mt), {});
      ADD_FAILURE() << c.message;
    } catch (const TableFailure& failure) {
      EXPECT_EQ(failure.message, c.message);
    }
  }
}

TEST(TableAssembly, RefusesATableATransportCodeWouldMisread) {
  AceMaterial m = literalMaterial();
  m.crossSections[2].y[1] = -1;  // elastic below zero at 1 eV
  try {
    assembleTable(m, {});
    ADD_FAILURE();
  } catch (const TableFailure& failure) {
    EXPECT_EQ(failure.message,
              "the table would not be sound: ESZ's array 4 holds a negative or non-finite value");
  }
}

TEST(TableAssembly, LeavesTheDelayedDataOutWithoutTheirSpectra) {
  AceMaterial m = literalMaterial();
  std::erase_if(m.sections, [](const SectionText& s) { return s.section.mf == 5 && s.section.mt == 455; });
  const MadeTable made = assembleTable(m, {});
  EXPECT_EQ(made.table.jxs[23], 0);
  EXPECT_EQ(made.table.nxs[7], 0);
  ASSERT_FALSE(made.notes.empty());
  EXPECT_NE(made.notes.back().find("MF 5 MT 455"), std::string::npos);
}

TEST(TableAssembly, LevelsInTheCentreOfMassAfterTheOthersThatEmitNeutrons) {
  AceMaterial m = literalMaterial();
  m.crossSections[51] = test::linLin({1.1e6, 2e7}, {0, 0.2}, 0, -1e6);
  m.sections.push_back(test::isotropicAngles(51, 2));
  const std::vector<NeutronReaction> reactions = neutronReactions(m);
  std::vector<std::pair<int, int>> tyr;
  for (const NeutronReaction& r : reactions)
    tyr.emplace_back(r.mt, r.centreOfMass ? -r.multiplicity : r.multiplicity);
  EXPECT_EQ(tyr, (std::vector<std::pair<int, int>>{{16, 2}, {18, 19}, {51, -1}, {102, 0}}));
  EXPECT_EQ(reactions[2].qMeV, -1);
}

// MF 6 MT 16 in the centre of mass (LCT 2): photons first, then the neutrons, whose yield is
// given; each LAW 1 (continuum, Legendre LANG 1, lin-lin LEP 2) of two incident energies with
// an isotropic spectrum flat to 1 MeV.
SectionText mf6TwoNeutrons(const std::vector<double>& yield) {
  test::LiteralSection s(6, 16);
  s.record(92235, 233, 0, 2, 2, 0);
  for (const double zap : {0.0, 1.0}) {
    s.tab1(test::linLin({6e6, 2e7}, zap == 0 ? std::vector<double>{1, 1} : yield, zap, zap, 1));
    s.record(0, 0, 1, 2, 1, 2);
    s.columns(test::endfInteger(2) + test::endfInteger(2));
    for (const double e : {6e6, 2e7}) s.record(0, e, 0, 0, 4, 2).values({0, 1e-6, 1e6, 1e-6});
  }
  return s.done();
}

TEST(TableAssembly, TheNeutronsOfMf6TheirFrameAndYield) {
  AceMaterial m = literalMaterial();
  std::erase_if(m.sections, [](const SectionText& s) { return s.section.mt == 16 && s.section.mf != 3; });
  m.sections.push_back(mf6TwoNeutrons({2, 2}));
  std::vector<NeutronReaction> reactions = neutronReactions(m);
  EXPECT_EQ(reactions[0].mt, 16);
  EXPECT_EQ(reactions[0].multiplicity, 2);
  EXPECT_TRUE(reactions[0].centreOfMass);
  EXPECT_FALSE(reactions[0].yield);

  m.sections.back() = mf6TwoNeutrons({2, 1.8});
  reactions = neutronReactions(m);
  EXPECT_EQ(reactions[0].multiplicity, 0);
  ASSERT_TRUE(reactions[0].yield);
  EXPECT_EQ(reactions[0].yield->y, (std::vector<double>{2, 1.8}));
  EXPECT_TRUE(reactions[0].emitsNeutrons());

  // In the table: TYR -(100 + the yield table's place in DLW), the table there after the
  // laws: NR 0, NE 2, the energies in MeV, the yields.
  const MadeTable made = assembleTable(m, {});
  const AceTable& t = made.table;
  EXPECT_EQ(layoutProblems(t), std::vector<std::string>{});
  const double tyr = t.xss[static_cast<std::size_t>(jxsAt(t, jxs::kTyr) - 1)];
  ASSERT_LT(tyr, -100);
  const auto at = static_cast<std::size_t>(jxsAt(t, jxs::kDlw) + (-tyr - 100) - 2);
  EXPECT_EQ(words(t, static_cast<int>(at) + 1, 6), (std::vector<double>{0, 2, 6, 20, 2, 1.8}));
  const std::int32_t next = jxsAt(t, jxs::kGpd) > 0 ? jxsAt(t, jxs::kGpd) : jxsAt(t, jxs::kDnu);
  EXPECT_EQ(static_cast<std::int64_t>(at) + 6, std::int64_t{next} - 1) << "the yield table ends DLW";
}

TEST(TableAssembly, RaisesAThresholdAHairBelowItsKinematicValue) {
  AceMaterial m = literalMaterial();
  m.crossSections[16] = test::linLin({5.32e6, 2e7}, {0, 0.5}, -5.3e6, -5.3e6);
  const MadeTable made = assembleTable(m, {});
  const std::vector<TableReaction> reactions = tableReactions(made.table);
  ASSERT_EQ(reactions.front().mt, 16);
  const std::vector<double> energy = eszArray(made.table, 0);
  // 5.3 MeV (A + 1) / A with A = 233.
  EXPECT_DOUBLE_EQ(energy[static_cast<std::size_t>(reactions.front().firstIndex - 1)], 5.3 * 234 / 233);
  EXPECT_EQ(reactions.front().crossSection[static_cast<std::size_t>(reactions.front().firstIndex - 1)], 0);
}

TEST(TableAssembly, NuGivesTheTotalAloneWithoutDelayedNeutrons) {
  AceMaterial m = literalMaterial();
  std::erase_if(m.sections, [](const SectionText& s) { return s.section.mt == 455; });
  const MadeTable made = assembleTable(m, {});
  EXPECT_EQ(words(made.table, jxsAt(made.table, jxs::kNu), 4), (std::vector<double>{1, 2, 2.4, 0.15}));
  EXPECT_EQ(jxsAt(made.table, jxs::kMtr), jxsAt(made.table, jxs::kNu) + 4);
}

TEST(TableAssembly, ExcitedStatesAndSuffixesInTheZaid) {
  EXPECT_EQ(zaidOf(92235, 0, "80c"), "92235.80c");
  EXPECT_EQ(zaidOf(95242, 1, "81c"), "95642.81c");
  EXPECT_EQ(zaidOf(1001, 0, "00c"), "1001.00c");
}

TEST(TableAssembly, ABadSectionIsNamedWithItsLine) {
  AceMaterial m = literalMaterial();
  for (SectionText& s : m.sections)
    if (s.section.mf == 1 && s.section.mt == 452) s.lines[1].replace(0, 11, "   garbage ");
  try {
    assembleTable(m, {});
    ADD_FAILURE();
  } catch (const SectionFault& fault) {
    EXPECT_EQ(fault.message, "literal.endf:2: MAT 9999 MF 1 MT 452: field 1 is no number");
  }
}

}  // namespace
}  // namespace xslibgen::ace

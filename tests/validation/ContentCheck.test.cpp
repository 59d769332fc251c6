// The records inside sections read by their ENDF-6 layouts: literal sections, each clean or
// with one fault, against the one report the check gives; and what a material's sections must
// say of each other.
#include "validation/ContentCheck.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/ContentFixtures.hpp"

namespace xslibgen::test {
namespace {

// One row of the layout table: a section written out as literal lines and the report it must draw.
// The rows differ only in these values, so a new rule of the check is covered by adding rows,
// usually a clean section beside one that departs from it in a single number.
struct LayoutCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands of parameter names.
  const char* name;
  // These choose the layout the lines are read by, so the same lines under another MF or MT may be
  // judged by other rules.
  int mf, mt;
  Lines lines;
  // The whole text of the report, line number and MAT, MF, MT prefix included. It is compared as
  // it stands, so rewording a message of the check means changing it here too.
  std::string fault;  // empty for a clean section
};

// Carries the parameter type and has no state of its own. The plain TEST further down uses the
// same suite name but not this class; the parameterized tests are registered under the prefix
// Records, which keeps the two suites apart.
class SectionLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Runs once for each row of kLayoutCases. A faulty row must give exactly the one report expected:
// the whole list is compared, so a second report that merely follows from the first fault fails
// the test as well.
TEST_P(SectionLayouts, GiveOneReportEachOrNone) {
  const LayoutCase& c = GetParam();
  const std::vector<std::string> faults = faultsOf(c.mf, c.mt, c.lines);
  // Reading front() here is sound although the list is expected to be empty: GoogleTest evaluates
  // the streamed message only when the expectation fails, and then there is at least one report to
  // show.
  if (c.fault.empty())
    EXPECT_TRUE(faults.empty()) << faults.front();
  else
    EXPECT_EQ(faults, std::vector<std::string>{c.fault});
}

// Energy and value alternate, so this is three points: (1e-5, 10), (1e3, 5) and (2e7, 1). Six
// numbers fill one line, so a TAB1 record of one range through them takes three lines: head,
// ranges, points. It must stay above kLayoutCases, which copies it while the file's globals are
// initialized in the order of their definition.
const std::vector<double> kPoints = {1e-5, 10.0, 1e3, 5.0, 2e7, 1.0};

// The unresolved range of LRF 1, LFW 1 in the layout of ENDF-6: the energies of the fission
// widths are the list after the range's CONT.
Lines lfw1Range() {
  // The number of values in the first LIST is NE, here 3, and its last argument is NLS. Each J
  // list then needs 6 + NE = 9 values: six parameters and one fission width for each of the three
  // energies. The case that counts them wrong repeats these records with two widths, hence its NPL
  // of 8.
  return join({cont(1.0, 1.0, 0, 1, 1, 0),                // ZAI ABN 0 LFW NER 0
               cont(2250.0, 3e4, 2, 1, 0, 0),             // EL EH LRU LRF NRO NAPS
               list(0.5, 9.6, 0, 0, {2250.0, 1e4, 3e4}, 1),  // SPI AP LSSF 0 NE NLS / ES
               cont(239.0, 0.0, 0, 0, 1, 0),              // AWRI 0 L 0 NJS 0
               list(0.0, 0.0, 0, 1, {9.0, 0.5, 1.0, 1e-3, 0.04, 0.0, 0.3, 0.3, 0.3}, 0)});
}

// An R-Matrix Limited range (KRM 3) of a capture and a neutron pair and one spin group of
// their two channels [PPI L SCH BND APE APT], the spin group given, and what follows its
// resonances (background R-matrices).
Lines rMatrixLimitedRange(const Lines& group, const Lines& after = {}) {
  return join({cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 7, 0, 1),  // EL EH LRU LRF
               cont(0.0, 0.0, 0, 3, 1, 0),                                    // 0 0 IFG KRM NJS KRL
               list(0.0, 0.0, 2, 0, {0.0, 234.0, 0.0, 92.0, 0.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0,
                                     1.0, 233.0, 0.0, 92.0, 0.5, 3.5, 0.0, 1.0, 0.0, 2.0, 0.0, 0.0}, 4),
               group, list(0.0, 0.0, 0, 1, {5.0, 0.04, 1e-3, 0.0, 0.0, 0.0}, 1), after});
}

// The same range with one spin group of NCH channels (the capture pair's, then the neutron
// pair's in s, p, d, ... waves) and one level whose ER and NCH widths take `lines` lines.
Lines rMatrixLimitedLevel(int nch, int lines) {
  // The first channel belongs to pair 1, the capture pair, and has neither an l nor radii. It
  // counts towards nch, so the loop adds nch - 1 neutron channels.
  std::vector<double> channels = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  // The second value of each channel is its l, c - 1: with nch = 6 the five neutron channels have
  // l = 0 to 4. Each channel is six values, one line of the LIST.
  for (int c = 1; c < nch; ++c)
    channels.insert(channels.end(), {2.0, static_cast<double>(c - 1), 3.5, 0.0, 0.9, 0.9});
  // Sized by the lines asked for and not by the channels, so that a case can ask for too few. What
  // the energy and widths leave over stays zero, the padding of the last line.
  std::vector<double> level(static_cast<std::size_t>(6 * lines), 0.0);
  // The level's energy takes the first place, which is why nch widths need nch + 1 places.
  level[0] = 5.0;
  // The second bound keeps the loop inside the list when the lines are too few. Five channels on
  // one line fill places 1 to 5 exactly. Six channels on two lines use 7 of 12 places. Six
  // channels on one line have places for five widths only, and the sixth is left out: that is the
  // faulty case.
  for (int c = 1; c <= nch && c < 6 * lines; ++c) level[static_cast<std::size_t>(c)] = 1e-3;
  return join({cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 7, 0, 1),
               cont(0.0, 0.0, 0, 3, 1, 0),
               list(0.0, 0.0, 2, 0, {0.0, 234.0, 0.0, 92.0, 0.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0,
                                     1.0, 233.0, 0.0, 92.0, 0.5, 3.5, 0.0, 1.0, 0.0, 2.0, 0.0, 0.0}, 4),
               list(3.0, 0.0, 0, 0, channels, nch), list(0.0, 0.0, 0, 1, level, lines)});
}

// A TAB1 record of the interpolation ranges (NBT, INT, ...) through the points.
Lines tab1Ranges(const std::vector<int>& ranges, const std::vector<double>& xy) {
  // Both counts are of pairs, so each list is halved. Ranges {2, 2, 3, 5} give NR 2: the first
  // range ends at point 2 with INT 2, the second at point 3 with INT 5. Nothing here checks the
  // ranges against the points, which lets a case give ranges that do not fit them.
  Lines lines = cont(0.0, 0.0, 0, 0, static_cast<int>(ranges.size() / 2), static_cast<int>(xy.size() / 2));
  // The ranges are converted from int and not passed through double, because NBT and INT are
  // integer fields of the record.
  std::vector<Field> fields(ranges.begin(), ranges.end());
  // All ranges go on one line. A line has six fields, so this helper serves at most three ranges,
  // as many as the longest case uses.
  lines.push_back(record(fields));
  // The points follow the ranges, as TAB1 requires; a reader takes NR pairs first and then NP
  // points.
  listValues(lines, xy);
  return lines;
}

// MF 33 MT 102 with itself: one subsection of one LB sub-subsection, the LIST given.
Lines selfCovariance(const Lines& lbList) {
  return join({head(0, 102, 0, 1), cont(0.0, 0.0, 0, 102, 0, 1), lbList});
}

const LayoutCase kLayoutCases[] = {
    {"CrossSection", 3, 102, join({head(), tab1(5e6, 5e6, 0, 0, kPoints)}), ""},
    {"PointsBeyondTheSection", 3, 102,
     join({head(), cont(0.0, 0.0, 0, 0, 1, 4), Lines{record({4, 2})},
           Lines{record({1e-5, 10.0, 1e3, 5.0, 2e7, 1.0})}}),
     "5: MAT 9228 MF 3 MT 102: the section ends inside the TAB1 record of line 2: NP 4 (3 "
     "points there)"},
    {"EnergiesFalling", 3, 102, join({head(), tab1(0.0, 0.0, 0, 0, {1e-5, 1.0, 1e3, 2.0, 10.0, 3.0})}),
     "4: MAT 9228 MF 3 MT 102: the energy of point 3 of the TAB1 record of line 2 (1.000000+1) "
     "is below that of the point before"},
    {"LawOfNoRecord", 3, 102, join({head(), tab1(0.0, 0.0, 0, 0, kPoints, 7)}),
     "3: MAT 9228 MF 3 MT 102: interpolation range 1 of the TAB1 record of line 2 has INT 7, "
     "not 1 to 5"},
    {"LastRangeShortOfNp", 3, 102,
     join({head(), cont(0.0, 0.0, 0, 0, 1, 3), Lines{record({2, 2})},
           Lines{record({1e-5, 10.0, 1e3, 5.0, 2e7, 1.0})}}),
     "3: MAT 9228 MF 3 MT 102: the last interpolation range of the TAB1 record of line 2 ends "
     "at NBT 2, not at NP 3"},
    {"FieldThatIsNoNumber", 3, 102,
     join({head(), cont(0.0, 0.0, 0, 0, 1, 3), Lines{record({3, 2})},
           Lines{record({1e-5, 10.0}) + " 1.00000x+3" + record({5.0, 2e7, 1.0})}}),
     "4: MAT 9228 MF 3 MT 102: field 3 of the TAB1 record of line 2 is not an ENDF-6 real: \" "
     "1.00000x+3\""},
    {"LineAfterTheLastRecord", 3, 102,
     join({head(), tab1(0.0, 0.0, 0, 0, kPoints), Lines{record({0.0, 0.0, 0, 0, 0, 0})}}),
     "5: MAT 9228 MF 3 MT 102: 1 line(s) follow the section's last record (line 4) before its "
     "end line"},
    {"CountThatIsNoInteger", 3, 102,
     join({head(), Lines{record({0.0, 0.0, 0, 0}) + "        1.5" + record({3})}}),
     "2: MAT 9228 MF 3 MT 102: the TAB1 record's N1 is not an integer: \"        1.5\""},
    // MF 1.
    {"NuBarPolynomial", 1, 452, join({head(0, 1), list(0.0, 0.0, 0, 0, {2.4, 1e-7}, 0)}), ""},
    {"NuBarOfNoLayout", 1, 452, join({head(0, 3), list(0.0, 0.0, 0, 0, {2.4, 1e-7}, 0)}),
     "1: MAT 9228 MF 1 MT 452: LNU is 3; MF 1 MT 452 has LNU 1 or 2"},
    {"DelayedNuBar", 1, 455,
     join({head(0, 2), list(0.0, 0.0, 0, 0, {0.0133, 0.0327}, 0), tab1(0.0, 0.0, 0, 0, kPoints)}), ""},
    {"EnergyReleaseCounts", 1, 458, join({head(), list(0.0, 0.0, 0, 0, std::vector<double>(12, 1.0), 9)}),
     "2: MAT 9228 MF 1 MT 458: NPL is 12; the energy release of NPLY = 0 has 18 (NPLY + 1) values"},
    // MF 2.
    {"ScatteringRadiusAlone", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 2e7, 0, 0, 0, 0),
           cont(3.5, 9.6, 0, 0, 0, 0)}),
     ""},
    {"BreitWignerListShort", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 2, 0, 0),
           cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, std::vector<double>(10, 1.0), 2)}),
     "5: MAT 9228 MF 2 MT 151: NPL is 10; LRF 2 lists six values for each of its NRS = 2 resonances"},
    {"ResolvedFormOfNoLayout", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 9, 0, 0)}),
     "3: MAT 9228 MF 2 MT 151: LRF is 9; a resolved range (LRU 1) has LRF 1, 2, 3, 4 or 7"},
    // What the reconstruction refuses, the check reports in the same words (line 4 the
    // range's SPI and AP, 5 the resonances' LIST, 6 its first resonance).
    {"RadiusBeyondAnyNucleus", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 2, 0, 0),
           cont(3.5, 1e6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {1.0, 3.0, 0.1, 0.06, 0.04, 0.0}, 1)}),
     "4: MAT 9228 MF 2 MT 151: AP is 1e+06 (10^-12 cm); a radius is at most 100"},
    {"NegativeTargetSpin", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 0, 0, 0, 0),
           cont(-3.5, 9.6, 0, 0, 0, 0)}),
     "4: MAT 9228 MF 2 MT 151: SPI is -3.5; a spin is 0 or above, in steps of 1/2"},
    {"ResonanceSpinOf100", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 2, 0, 0),
           cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {1.0, 100.0, 0.1, 0.06, 0.04, 0.0}, 1)}),
     "6: MAT 9228 MF 2 MT 151: AJ of the resonance at 1 eV is 100; a spin is at most 50"},
    // The reader takes the values of the layout's LISTs: the fault still at its resonance's line.
    {"WidthBeyondAnyInTheSecondL", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 3, 0, 0),
           cont(3.5, 9.6, 0, 0, 2, 2), list(233.0, 0.0, 0, 0, {1.0, 3.0, 0.1, 0.06, 0.0, 0.0}, 1),
           list(233.0, 0.0, 1, 0,
                {10.0, 3.0, 0.1, 0.06, 0.0, 0.0, 20.0, 4.0, 0.1, 0.06, 0.0, 0.0, 30.0, 3.0, 1e30, 0.06, 0.0, 0.0},
                3)}),
     "10: MAT 9228 MF 2 MT 151: a width of the resonance at 30 eV is 1e+30 eV"},
    {"MultiLevelLOfMinus99999999", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 2, 0, 0),
           cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, -99999999, 0, {1.0, 3.0, 0.1, 0.06, 0.04, 0.0}, 1)}),
     "5: MAT 9228 MF 2 MT 151: l is -99999999; 0 to 9 are read"},
    {"IsotopeOfLfw7", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 7, 1, 0), cont(1e-5, 100.0, 0, 0, 0, 0),
           cont(3.5, 9.6, 0, 0, 0, 0)}),
     "2: MAT 9228 MF 2 MT 151: LFW is 7; an isotope has LFW 0 or 1"},
    {"UnresolvedOfNoNeutronDegrees", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(2250.0, 3e4, 2, 1, 0, 0),
           cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {9.0, 3.0, 0.0, 1e-3, 0.04, 0.0}, 1)}),
     "5: MAT 9228 MF 2 MT 151: AMUN is 0 for J value 1; the neutron width has 1 to 4 degrees of freedom"},
    {"RangesOutOfOrder", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 2, 0), cont(1e-5, 100.0, 0, 0, 0, 0),
           cont(3.5, 9.6, 0, 0, 0, 0), cont(50.0, 2e4, 0, 0, 0, 0), cont(3.5, 9.6, 0, 0, 0, 0)}),
     "5: MAT 9228 MF 2 MT 151: range 2 begins at 50, below the end of the range before (100)"},
    {"UnresolvedFissionWidthsByEnergy", 2, 151, join({head(0, 0, 1), lfw1Range()}), ""},
    {"UnresolvedFissionWidthsCountedWrong", 2, 151,
     join({head(0, 0, 1), cont(1.0, 1.0, 0, 1, 1, 0), cont(2250.0, 3e4, 2, 1, 0, 0),
           list(0.5, 9.6, 0, 0, {2250.0, 1e4, 3e4}, 1), cont(239.0, 0.0, 0, 0, 1, 0),
           list(0.0, 0.0, 0, 1, {9.0, 0.5, 1.0, 1e-3, 0.04, 0.0, 0.3, 0.3}, 0)}),
     "7: MAT 9228 MF 2 MT 151: NPL is 8; an LFW 1 J list has six values and the fission widths "
     "at the NE = 3 energies"},
    {"RMatrixLimitedSpinGroup", 2, 151,
     join({head(0, 0, 1), rMatrixLimitedRange(list(3.0, 0.0, 0, 0, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                                                     2.0, 0.0, 3.5, 0.0, 0.9, 0.9}, 2))}),
     ""},
    {"RMatrixLimitedChannelOfNoPair", 2, 151,
     join({head(0, 0, 1), rMatrixLimitedRange(list(3.0, 0.0, 0, 0, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                                                     2.0, 0.0, 3.5, 0.0, 0.9, 0.9}, 2))}),
     "10: MAT 9228 MF 2 MT 151: channel 1 names particle pair 0; there are NPP = 2"},
    {"RMatrixLimitedBackgroundRMatrices", 2, 151,
     join({head(0, 0, 1),
           rMatrixLimitedRange(list(3.0, 0.0, 2, 0, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0, 3.5, 0.0, 0.9, 0.9}, 2),
                               join({cont(0.0, 0.0, 2, 2, 0, 0), list(-1e3, 1e3, 0, 0, {0.1, 0.0, 0.0, 0.05, 0.0}, 0),
                                     cont(0.0, 0.0, 2, 1, 0, 0), tab1(0.0, 0.0, 0, 0, {1e-5, 0.1, 100.0, 0.2}),
                                     tab1(0.0, 0.0, 0, 0, {1e-5, 0.0, 100.0, 0.01})}))}),
     ""},
    {"RMatrixLimitedBackgroundCountedWrong", 2, 151,
     join({head(0, 0, 1),
           rMatrixLimitedRange(list(3.0, 0.0, 1, 0, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0, 3.5, 0.0, 0.9, 0.9}, 2),
                               join({cont(0.0, 0.0, 2, 3, 0, 0), list(-1e3, 1e3, 0, 0, {0.1, 0.05}, 0)}))}),
     "16: MAT 9228 MF 2 MT 151: NPL is 2; Froehner's background R-matrix (LBK 3) has three parameters"},
    {"SelfShieldedUnresolvedTable", 2, 152,
     join({head(0, 0, 0, 2), list(0.0, 0.0, 5, 1, std::vector<double>(1 + 2 * 6, 1.0), 2)}), ""},
    // MF 4, 5, 6.
    {"LegendreAngularDistribution", 4, 2,
     join({head(0, 1), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 2),
           list(0.0, 1e-5, 0, 0, {0.0}, 0), list(0.0, 2e7, 0, 0, {0.3, 0.1}, 0)}),
     ""},
    {"IsotropicFlagAgainstLtt", 4, 2,
     join({head(0, 1), cont(0.0, 233.0248, 1, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 1),
           list(0.0, 1e-5, 0, 0, {0.0}, 0)}),
     "2: MAT 9228 MF 4 MT 2: LI is 1 with LTT 1; MF 4 has LI 1 (isotropic) exactly where LTT is 0"},
    // Flags the processing codes refuse (NJOY's MODER and endf-parserpy): LVT beyond 0 and 1
    // in MF 4's head, LT other than 0 at an incident energy, L1 other than 0 in MF 3's TAB1.
    {"AngularHeadOfLvt99999999", 4, 2,
     join({head(99999999, 1), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 2),
           list(0.0, 1e-5, 0, 0, {0.0}, 0), list(0.0, 2e7, 0, 0, {0.3, 0.1}, 0)}),
     "1: MAT 9228 MF 4 MT 2: LVT is 99999999; MF 4 has LVT 0 or 1"},
    {"LegendreListOfLt6", 4, 2,
     join({head(0, 1), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 2),
           list(0.0, 1e-5, 6, 0, {0.0}, 0), list(0.0, 2e7, 0, 0, {0.3, 0.1}, 0)}),
     "5: MAT 9228 MF 4 MT 2: LT is 6; an MF 4 distribution has LT 0"},
    {"CrossSectionOfL1", 3, 102, join({head(), tab1(5e6, 5e6, 99999999, 0, kPoints)}),
     "2: MAT 9228 MF 3 MT 102: L1 is 99999999; the TAB1 record of MF 3 has L1 0"},
    {"IncidentEnergiesFalling", 4, 2,
     join({head(0, 1), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 2),
           list(0.0, 2e7, 0, 0, {0.0}, 0), list(0.0, 1e-5, 0, 0, {0.3}, 0)}),
     "7: MAT 9228 MF 4 MT 2: incident energy 2 (1e-05) is below the one before"},
    {"EvaporationSpectrum", 5, 16,
     join({head(0, 0, 1), tab1(0.0, 0.0, 0, 9, {1e6, 1.0, 2e7, 1.0}),
           tab1(0.0, 0.0, 0, 0, {1e6, 1e5, 2e7, 1e6})}),
     ""},
    {"SpectrumTablesBetweenIncidentEnergies", 5, 91,
     join({head(0, 0, 1), tab1(0.0, 0.0, 0, 1, {1e6, 1.0, 2e7, 1.0}), tab2(0.0, 0.0, 0, 0, 1, 22),
           tab1(0.0, 1e6, 0, 0, {0.0, 0.0, 1e5, 1e-5})}),
     ""},
    {"SpectrumOfNoLaw", 5, 16, join({head(0, 0, 1), tab1(0.0, 0.0, 0, 8, {1e6, 1.0, 2e7, 1.0})}),
     "2: MAT 9228 MF 5 MT 16: LF is 8; MF 5 has LF 1, 5, 7, 9, 11 or 12"},
    {"ContinuumListCountedWrong", 6, 5,
     join({head(0, 1, 1), tab1(1.0, 1.0, 0, 1, {1e6, 1.0, 2e7, 1.0}), tab2(0.0, 0.0, 1, 1, 1),
           list(0.0, 1e6, 0, 0, {0.0, 1.0, 1e5, 0.0, 2e6}, 2)}),
     "7: MAT 9228 MF 6 MT 5: NW is 5; a LAW 1 list of NEP = 2 energies and NA = 0 has NEP (NA + 2) "
     "values"},
    // MF 8, 9, 10, 12-15.
    {"ProductionCrossSections", 10, 102,
     join({head(0, 0, 1), tab1(5e6, 5e6, 92236, 0, kPoints)}), ""},
    {"ProductionWithoutCount", 9, 102, join({head(0, 0, -1)}),
     "1: MAT 9228 MF 9 MT 102: NS is -1"},
    {"DecayChainCountedWrong", 8, 102,
     join({head(0, 0, 1, 0), list(92236.0, 0.0, 10, 0, {1.0, 2.0, 3.0}, 0)}),
     "2: MAT 9228 MF 8 MT 102: NPL is 3; a product's decay modes are six values each"},
    {"PhotonTransitionsCountedWrong", 12, 102,
     join({head(2, 1, 1), list(1e6, 0.0, 0, 0, {1e5, 0.5, 2e5}, 2)}),
     "2: MAT 9228 MF 12 MT 102: NPL is 3; LG = 1 gives LG + 1 values for each of NT = 2 "
     "transitions"},
    {"PhotonProduction", 13, 3, join({head(0, 0, 1), tab1(1e6, 0.0, 0, 1, kPoints)}), ""},
    {"IsotropicPhotons", 14, 102, join({head(1, 0, 1, 0)}), ""},
    {"PhotonSpectrumOfNoLaw", 15, 18, join({head(0, 0, 1), tab1(0.0, 0.0, 0, 2, kPoints)}),
     "2: MAT 9228 MF 15 MT 18: LF is 2; MF 15 has LF 1"},
    // MF 7.
    {"CoherentElasticByTemperature", 7, 2,
     join({head(1), tab1(296.0, 0.0, 1, 0, {1e-3, 0.0, 1e-2, 2.0, 5.0, 2.0}, 1),
           list(400.0, 0.0, 2, 0, {0.0, 1.5, 1.5}, 0)}),
     ""},
    {"ScatteringLawOfTwoTemperatures", 7, 4,
     join({head(0, 0, 0, 0), list(0.0, 0.0, 0, 0, {20.0, 1.0, 1.0, 5.0, 0.0, 1.0}, 0),
           tab2(0.0, 0.0, 0, 0, 2), tab1(296.0, 0.0, 1, 0, {0.1, 1e-2, 1.0, 2e-3}),
           list(400.0, 0.0, 2, 0, {1.2e-2, 3e-3}, 0), tab1(296.0, 0.5, 1, 0, {0.1, 5e-3, 1.0, 1e-3}),
           list(400.0, 0.5, 2, 0, {6e-3, 2e-3}, 0), tab1(0.0, 0.0, 0, 0, {296.0, 1200.0, 400.0, 1250.0})}),
     ""},
    {"FurtherTemperatureCountedWrong", 7, 4,
     join({head(0, 0, 0, 0), list(0.0, 0.0, 0, 0, {20.0, 1.0, 1.0, 5.0, 0.0, 1.0}, 0),
           tab2(0.0, 0.0, 0, 0, 1), tab1(296.0, 0.0, 1, 0, {0.1, 1e-2, 1.0, 2e-3}),
           list(400.0, 0.0, 2, 0, {1.2e-2}, 0), tab1(0.0, 0.0, 0, 0, {296.0, 1200.0, 400.0, 1250.0})}),
     "9: MAT 9228 MF 7 MT 4: NP is 1; a further temperature's LIST has the first one's NP values"},
    // The covariances.
    {"CovarianceMatrix", 33, 102,
     selfCovariance(list(0.0, 0.0, 1, 5, {1e-5, 1e3, 2e7, 0.01, 0.002, 0.04}, 3)), ""},
    {"CovarianceCountOfTheSample", 33, 102,
     selfCovariance(list(0.0, 0.0, 1, 5, std::vector<double>(90, 0.0), 12)),
     "3: MAT 9228 MF 33 MT 102: NT is 90; an LB 5 LS 1 list of NE = 12 has 78 values"},
    {"CovarianceEnergiesFalling", 33, 102,
     selfCovariance(list(0.0, 0.0, 1, 5, {1e-5, 2e7, 1e3, 0.01, 0.002, 0.04}, 3)),
     "3: MAT 9228 MF 33 MT 102: energy 3 is below the one before"},
    {"DerivedCovarianceOfNoType", 31, 452,
     join({head(0, 452, 0, 1), cont(0.0, 0.0, 0, 452, 1, 0), cont(0.0, 0.0, 0, 5, 0, 0)}),
     "3: MAT 9228 MF 31 MT 452: LTY is 5; an NC sub-subsection has LTY 0, 1, 2 or 3"},
    {"ProductionCovariance", 40, 102,
     join({head(0, 0, 1), cont(0.0, 0.0, 92236, 0, 0, 1), cont(0.0, 0.0, 0, 102, 0, 1),
           list(0.0, 0.0, 0, 1, {1e-5, 0.01, 2e7}, 2)}),
     "4: MAT 9228 MF 40 MT 102: NT is 3; an LB 1 list of NE = 2 has 4 values"},
    {"SpectrumCovarianceCountedWrong", 35, 18,
     join({head(0, 0, 1), list(1e-5, 2e7, 1, 7, {1e3, 1e6, 2e7, 0.1, 0.0}, 3)}),
     "2: MAT 9228 MF 35 MT 18: NT is 5; an LB 7 list of NE = 3 has 6 values"},
    {"UnresolvedParameterCovarianceCountedWrong", 32, 151,
     join({head(0, 0, 1), cont(1.0, 1.0, 0, 0, 1, 0), cont(2250.0, 3e4, 2, 1, 0, 0),
           cont(3.5, 9.6, 0, 0, 1, 0), list(235.0, 0.0, 0, 0, {9.0, 3.0, 1.0, 1e-3, 0.04, 0.3}, 1),
           list(0.0, 0.0, 5, 0, std::vector<double>(10, 0.0), 5)}),
     "7: MAT 9228 MF 32 MT 151: NPL is 10; the relative covariances of NPAR = 5 parameters are a "
     "triangle of 15"},
    {"ListCountBelowZero", 33, 1,
     join({head(0, 1, 0, 1), cont(0.0, 0.0, 0, 1, 0, 1), cont(0.0, 0.0, 0, 5, -3, 3)}),
     "3: MAT 9228 MF 33 MT 1: NPL is -3 in a LIST record"},
    // Interpolation ranges: each ends after the one before.
    {"RangesOfTwoLaws", 3, 102, join({head(), tab1Ranges({2, 2, 3, 5}, kPoints)}), ""},
    {"TwoRangesEndingAtOnePoint", 3, 102, join({head(), tab1Ranges({2, 2, 2, 5, 3, 2}, kPoints)}),
     "3: MAT 9228 MF 3 MT 102: interpolation range 2 of the TAB1 record of line 2 ends at NBT 2; "
     "it must lie after 2 and at most at NP 3"},
    // Between incident energies the laws 11-15 and 21-25 (unit base and corresponding points).
    {"CorrespondingPointsBetweenIncidentEnergies", 4, 2,
     join({head(0, 1), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 2, 15),
           list(0.0, 1e-5, 0, 0, {0.0}, 0), list(0.0, 2e7, 0, 0, {0.3, 0.1}, 0)}),
     ""},
    {"IncidentEnergyLawOfNoMeaning", 4, 2,
     join({head(0, 1), cont(0.0, 233.0248, 0, 2, 0, 0), tab2(0.0, 0.0, 0, 0, 2, 16),
           list(0.0, 1e-5, 0, 0, {0.0}, 0), list(0.0, 2e7, 0, 0, {0.3, 0.1}, 0)}),
     "4: MAT 9228 MF 4 MT 2: interpolation range 1 of the TAB2 record of line 3 has INT 16, not "
     "1-5, 11-15 or 21-25"},
    // A LIST of no values ends at its head record: an l of no resonances, then the next.
    {"AnLOfNoResonances", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 2, 0, 0),
           cont(3.5, 9.6, 0, 0, 2, 0), list(233.0, 0.0, 0, 0, {}, 0),
           list(233.0, 0.0, 1, 0, {1.0, 3.0, 0.1, 0.06, 0.04, 0.0}, 1)}),
     ""},
    {"ResonancesUncounted", 2, 151,
     join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 2, 0, 0),
           cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {}, 1)}),
     "5: MAT 9228 MF 2 MT 151: NPL is 0; LRF 2 lists six values for each of its NRS = 1 resonances"},
    // LAW 1's lists: NEP energies of NA + 2 values each.
    {"ContinuumListOfOneAngularCoefficient", 6, 5,
     join({head(0, 1, 1), tab1(1.0, 1.0, 0, 1, {1e6, 1.0, 2e7, 1.0}), tab2(0.0, 0.0, 1, 1, 1),
           list(0.0, 1e6, 0, 1, {0.0, 1e-6, 0.1, 1e5, 0.0, 0.0}, 2)}),
     ""},
    {"ContinuumListWithoutItsCoefficients", 6, 5,
     join({head(0, 1, 1), tab1(1.0, 1.0, 0, 1, {1e6, 1.0, 2e7, 1.0}), tab2(0.0, 0.0, 1, 1, 1),
           list(0.0, 1e6, 0, 1, {0.0, 1e-6, 1e5, 0.0}, 2)}),
     "7: MAT 9228 MF 6 MT 5: NW is 4; a LAW 1 list of NEP = 2 energies and NA = 1 has NEP (NA + 2) "
     "values"},
    // An R-Matrix Limited level takes ceil((NCH + 1) / 6) lines: one of five channels, two of six.
    {"RMatrixLimitedLevelOfFiveChannels", 2, 151, join({head(0, 0, 1), rMatrixLimitedLevel(5, 1)}), ""},
    {"RMatrixLimitedLevelOfSixChannels", 2, 151, join({head(0, 0, 1), rMatrixLimitedLevel(6, 2)}), ""},
    {"RMatrixLimitedLevelOfSixChannelsOnOneLine", 2, 151,
     join({head(0, 0, 1), rMatrixLimitedLevel(6, 1)}), "17: MAT 9228 MF 2 MT 151: NX is 1; NRS = 1 resonances of NCH = 6 channels take 2 line(s) each"},
};

// Names each test by its row, as in Records/SectionLayouts.GiveOneReportEachOrNone/CrossSection,
// where GoogleTest would otherwise number them. A failure then points to its row, and a filter can
// pick one row whatever is inserted before it.
INSTANTIATE_TEST_SUITE_P(Records, SectionLayouts, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The closing note after the sections (MF, MT, lines) of one material, none of them judged.
std::string noteAfter(const std::vector<std::tuple<int, int, Lines>>& sections) {
  // The callback turns any report into a test failure, and the run goes on. This is how the tests
  // below prove that the records were not judged: the note alone would not show it.
  ContentCheck check([](const ContentFault& fault) { ADD_FAILURE() << fault.message; });
  check.materialBegins(kMat, 1);
  // The running line number of the material, carried on from section to section and not started
  // again at each.
  std::int64_t n = 1;
  // The sections are fed in the order given. That matters where section 451 says what kind of
  // material follows: it has to come first in the list, as it does on a tape.
  for (const auto& [mf, mt, lines] : sections) {
    // The number is passed on without advancing it, since it is that of the section's first line,
    // which the loop is about to give.
    check.sectionBegins({kMat, mf, mt}, n);
    for (const std::string& line : lines) check.line(n++, line);
    // The end line takes a number of its own. A section of two lines starting at 1 ends at 3, and
    // the next one begins at 4.
    check.sectionEnds(n++);
  }
  check.materialEnds(n);
  // Asked for after the material has ended, when all of its sections have gone through the check.
  return check.notFollowedNote();
}

// A layout the check does not follow (an MF of no ENDF-6 sublibrary) is said, and its records
// are not judged; so is a groupwise material, N1 -1 (GENDF) or -11 (covariances) in its
// section 451 head, which has no ENDF-6 layouts.
TEST(SectionLayouts, SayWhatTheyDoNotFollow) {
  // The second line is plain words where a record would have its number fields, so any attempt to
  // read it by a layout would give a report and fail through the callback.
  EXPECT_EQ(noteAfter({{20, 4, join({head(), Lines{"what is not read here"}})}}),
            "the records of MF 20 (1) are not read by their layout: their structure alone is "
            "checked");
  // MF 3 is a file the check does follow, as the table above shows, so it is the N1 of -1 in
  // section 451 that keeps its second line from being judged. The count in the note is 1 although
  // two sections were given: it counts materials here, not sections.
  EXPECT_EQ(noteAfter({{1, 451, join({head(0, 1, -1, 1), cont(293.6, 0.0, 30, 0, 0, 0)})},
                       {3, 1, join({head(1, 0, 2, 30), Lines{"what an ENDF-6 layout would not read"}})}}),
            "the records of groupwise (GENDF) materials (1) are not read by their layout: their "
            "structure alone is checked");
  // Groupwise covariances (N1 -11), their group bounds in section 451 and MF 33 of group lists.
  EXPECT_EQ(noteAfter({{1, 451, join({head(6, 0, -11, 0), cont(0.0, 0.0, 30, 0, 31, 0)})},
                       {33, 102, join({head(0, 0, 0, 1), Lines{"what an ENDF-6 layout would not read"}})}}),
            "the records of groupwise covariance materials (N1 -11) (1) are not read by their layout: their "
            "structure alone is checked");
}

const Section kRadiusAlone{2, 151,
                           join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0),
                                 cont(1e-5, 2e7, 0, 0, 0, 0), cont(3.5, 9.6, 0, 0, 0, 0)})};

// The defaults agree with section 451 as the cases expect it: ZA 92235 and AWR 233.0248, with
// linear interpolation. A case overrides just the value it wants to be wrong, such as the ZA of
// 92238.
Section crossSection(int mt, const std::vector<double>& xy, int law = 2, double za = 92235.0) {
  return {3, mt, join({cont(za, 233.0248, 0, 0, 0, 0), tab1(0.0, 0.0, 0, 0, xy, law)})};
}

// One row of the table on what sections say of each other. A section may be sound by its own
// layout and still contradict section 451 or another section, so a row holds a whole list of them.
struct MaterialCase {
  const char* name;
  // The values of section 451 that the sections are held against. NSUB decides which rule speaks:
  // with 10, incident neutrons, a missing MF 2 is a fault whatever LRP says, so the row for LRP 1
  // without MF 2 uses 4 to reach the general rule.
  int lrp, lfi, nsub;
  std::vector<Section> sections;
  std::string fault;
};

// A fixture of its own because a parameterized suite has one parameter type, and these rows are of
// another type than the layout rows.
class MaterialConsistency : public ::testing::TestWithParam<MaterialCase> {};

// As with the layouts, the entire list of reports is compared, so a row must be built to break one
// rule and no other.
TEST_P(MaterialConsistency, GivesOneReportOrNone) {
  const MaterialCase& c = GetParam();
  // Reports come back with lines counted through the whole material, not from each section's HEAD
  // as in the layout table.
  const std::vector<std::string> faults = materialFaults(c.lrp, c.lfi, c.nsub, c.sections);
  if (c.fault.empty())
    EXPECT_TRUE(faults.empty()) << faults.front();
  else
    EXPECT_EQ(faults, std::vector<std::string>{c.fault});
}

// The three tables share their energies, so that the sums can be read off point by point.
const std::vector<double> kElastic = {1e-5, 10.0, 1e6, 4.0, 2e7, 1.0};
const std::vector<double> kCapture = {1e-5, 100.0, 1e6, 0.1, 2e7, 0.0};
// The sum of the two tables above: 10 + 100, 4 + 0.1 and 1 + 0. With linear interpolation
// everywhere the sum also holds between the points, so changing a value in one table means
// changing it here.
const std::vector<double> kTotal = {1e-5, 110.0, 1e6, 4.1, 2e7, 1.0};

// A section of three points written in the fixed form of a pointwise tape (" 11520.8377").
Section fixedForm(int mt, const std::string& points) {
  // The points come as text because the form of the digits is the subject: six fields of eleven
  // characters, an energy and a value in turn, to match the NP of 3 and the single linear range
  // ending at point 3.
  return {3, mt, join({cont(92235.0, 233.0248, 0, 0, 0, 0), cont(0.0, 0.0, 0, 0, 1, 3),
                       Lines{record({3, 2})}, Lines{points}})};
}

const MaterialCase kMaterialCases[] = {
    {"SoundInTheFixedForm", 0, 0, 10,
     {kRadiusAlone,
      fixedForm(1, " 1.000000-5 110.000000 1000000.00 4.10000000 20000000.0 1.00000000"),
      fixedForm(2, " 1.000000-5 10.0000000 1000000.00 4.00000000 20000000.0 1.00000000"),
      fixedForm(102, " 1.000000-5 100.000000 1000000.00 0.10000000 20000000.0 0.00000000")},
     ""},
    // One number in two forms: 1e-5 eV on a line of the usual layout and on a line with a
    // value in the fixed form is one energy to every reading: MT 102 begins where MT 1 does.
    {"OneNumberInTwoForms", 0, 0, 10,
     {kRadiusAlone, crossSection(1, kTotal), crossSection(2, kElastic),
      fixedForm(102, " 1.000000-5 100.000000 1.000000+6 1.000000-1 2.000000+7 0.000000+0")},
     ""},
    {"Sound", 0, 0, 10,
     {kRadiusAlone, crossSection(1, kTotal), crossSection(2, kElastic), crossSection(102, kCapture)},
     ""},
    {"NoResonanceFileForIncidentNeutrons", -1, 0, 10, {crossSection(2, kElastic)},
     "1: MAT 9228: LRP is -1; an incident-neutron material (NSUB 10) has MF 2 MT 151 and LRP 0, "
     "1 or 2"},
    {"ResonanceFlagWithoutTheFile", 1, 0, 4, {crossSection(2, kElastic)},
     "1: MAT 9228: LRP is 1 but the material has no MF 2 MT 151"},
    {"ParametersUnderLrp0", 0, 0, 10,
     {{2, 151,
       join({head(0, 0, 1), cont(92235.0, 1.0, 0, 0, 1, 0), cont(1e-5, 100.0, 1, 1, 0, 0),
             cont(3.5, 9.6, 0, 0, 1, 0), list(233.0, 0.0, 0, 0, {1.0, 0.5, 0.1, 0.06, 0.04, 0.0}, 1)})}},
     "1: MAT 9228: LRP is 0 but MF 2 gives resonance parameters (line 10)"},
    {"FissionUnderLfi0", 0, 0, 10, {kRadiusAlone, crossSection(18, kCapture)},
     "1: MAT 9228: LFI is 0 but the material has fission (line 14)"},
    {"ZaOfAnotherMaterial", 0, 0, 10, {kRadiusAlone, crossSection(2, kElastic, 2, 92238.0)},
     "14: MAT 9228 MF 3 MT 2: the head record's ZA is 92238, section 451's 92235"},
    {"TotalOffItsPartsBetweenPoints", 0, 0, 10,
     {kRadiusAlone, crossSection(1, kTotal), crossSection(2, kElastic, 5),
      crossSection(102, kCapture)},
     "16: MAT 9228: MT 1 is 57.05 b at 500000 eV, the sum of its partials (MT 2, 102) 54.1516 b; "
     "they differ by more than 0.5 % at 2 of the 5 energies judged (MT 1's points and midpoints)"},
    // The nonelastic given without its parts is a part of the total.
    {"NonelasticWithoutItsParts", 0, 0, 10,
     {kRadiusAlone, crossSection(1, kTotal), crossSection(2, kElastic), crossSection(3, kCapture)},
     ""},
    // MF 3's AWR is section 451's, to a relative 1e-5 (the digits of the two records).
    {"AwrWithinItsDigits", 0, 0, 10,
     {kRadiusAlone, {3, 2, join({cont(92235.0, 233.026, 0, 0, 0, 0), tab1(0.0, 0.0, 0, 0, kElastic)})}},
     ""},
    {"AwrOfAnotherNuclide", 0, 0, 10,
     {kRadiusAlone, {3, 2, join({cont(92235.0, 233.03, 0, 0, 0, 0), tab1(0.0, 0.0, 0, 0, kElastic)})}},
     "14: MAT 9228 MF 3 MT 2: the head record's AWR is 233.03, section 451's 233.0248"},
};

// The rows are copied from the table when the tests are registered, and their names follow the
// same rules as those of the layout rows.
INSTANTIATE_TEST_SUITE_P(Sections, MaterialConsistency, ::testing::ValuesIn(kMaterialCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace xslibgen::test

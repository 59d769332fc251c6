// Unresolved ranges as ENDF-6 lays them out (LFW 1) and computed at their energies; the grid's
// criteria and its point cap; parameters no evaluation can have, each refused with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "physics/ResonanceCrossSections.hpp"
#include "support/EndfRecords.hpp"

namespace xslibgen::test {
namespace {

using physics::PartialCrossSections;
using physics::RangeCrossSections;

// LRU 2, LRF 1, LFW 1: the LIST [SPI, AP, LSSF, 0, NE, NLS] of the energies, then per l
// [AWRI, 0, L, 0, NJS, 0] and per J [0, 0, L, MUF, NE + 6, 0] / D, AJ, AMUN, GN0, GG, 0, GF(E).
std::vector<std::string> fissionWidthsByEnergy() {
  std::vector<std::string> lines = {
      record({9.4239e4, 236.9986, 0, 0, 1, 0}), record({9.4239e4, 1.0, 0, 1, 1, 0}),
      record({2500.0, 3e4, 2, 1, 0, 1}), record({0.5, 0.95, 0, 0, 3, 1})};
  listValues(lines, {2500.0, 1e4, 3e4});
  lines.push_back(record({236.9986, 0.0, 0, 0, 1, 0}));
  lines.push_back(record({0.0, 0.0, 0, 2, 9, 0}));
  listValues(lines, {2.0, 1.0, 1.0, 2e-4, 0.04, 0.0, 1.0, 0.5, 0.2});
  return lines;
}

TEST(UnresolvedResonances, ReadsFissionWidthsByEnergyInTheEndfLayout) {
  ResonanceParameters p;
  const auto error = readResonanceParameters(fissionWidthsByEnergy(), p);
  ASSERT_FALSE(error) << error->line << ": " << error->message;
  const UnresolvedJ& j = p.isotopes.at(0).ranges.at(0).unresolved.at(0).js.at(0);
  EXPECT_EQ(j.energy, (std::vector<double>{2500.0, 1e4, 3e4}));
  EXPECT_EQ(j.gf, (std::vector<double>{1.0, 0.5, 0.2}));
  EXPECT_EQ(j.amuf, 2.0);
  // The layout with a LIST head of its own before the energies (as this program's sample
  // once wrote it) is not ENDF-6: its first energy is then read as a CONT.
  std::vector<std::string> extra = fissionWidthsByEnergy();
  extra.insert(extra.begin() + 4, record({0.0, 0.0, 0, 0, 3, 0}));
  EXPECT_TRUE(readResonanceParameters(extra, p));
}

TEST(UnresolvedResonances, AreComputedAtTheirEnergiesAndInterpolatedBetween) {
  ResonanceParameters p;
  ASSERT_FALSE(readResonanceParameters(fissionWidthsByEnergy(), p));
  const RangeCrossSections range(p.isotopes[0].ranges[0], p.awr);
  // Nodes: the tabulated energies and, where two are more than 1.26 apart, more between.
  const std::vector<double>& nodes = range.nodes();
  ASSERT_GE(nodes.size(), 3u);
  for (std::size_t k = 1; k < nodes.size(); ++k) ASSERT_LE(nodes[k] / nodes[k - 1], 1.26 + 1e-12);
  for (const double e : {2500.0, 1e4, 3e4})
    EXPECT_NEAR(range.at(e).fission, range.averagesAt(e).fission, 1e-12 * range.at(e).fission);
  // Between two nodes the cross sections are interpolated, not the parameters: LRF 1 gives
  // no law, and log-log follows the averages' powers of E.
  const double a = nodes[1], b = nodes[2], middle = std::sqrt(a * b);
  EXPECT_NEAR(range.at(middle).capture,
              std::sqrt(range.averagesAt(a).capture * range.averagesAt(b).capture),
              1e-12 * range.at(middle).capture);
  EXPECT_NEAR(range.at(middle).capture, range.averagesAt(middle).capture,
              3e-3 * range.averagesAt(middle).capture);
  const PartialCrossSections s = range.at(middle);
  EXPECT_NEAR(s.total, s.elastic + s.fission + s.capture, 1e-12 * s.total);
}

// An unresolved range of LRF 2 from 10 to 100 keV on AWR 55.4: one l = 0 with one J = 1/2 of
// competitive width GX (AMUX 2), AP, the law INT and at both ends the spacing D, GN0 and GG.
std::vector<std::string> competitiveRange(double gx, double ap, int law, double d1, double d2,
                                          double gn0, double gg) {
  std::vector<std::string> lines = {
      record({2.6056e4, 55.4, 0, 0, 1, 0}), record({2.6056e4, 1.0, 0, 0, 1, 0}),
      record({1e4, 1e5, 2, 2, 0, 1}), record({0.0, ap, 0, 0, 1, 0}),
      record({55.4, 0.0, 0, 0, 1, 0}), record({0.5, 0.0, law, 0, 18, 2})};
  listValues(lines, {0, 0, 2.0, 1.0, 0, 0, 1e4, d1, gx, gn0, gg, 0.0, 1e5, d2, gx, gn0, gg, 0.0});
  return lines;
}

TEST(UnresolvedResonances, CompetitiveWidthsFluctuateButAreNotInTheTotal) {
  // LRF 2, one J with GX > 0 (AMUX 2), INT 5, two energies.
  const auto section = [](double gx) { return competitiveRange(gx, 0.6, 5, 2e4, 1.5e4, 2.0, 1.0); };
  ResonanceParameters with, without;
  ASSERT_FALSE(readResonanceParameters(section(0.5), with));
  ASSERT_FALSE(readResonanceParameters(section(0.0), without));
  const PartialCrossSections a = RangeCrossSections(with.isotopes[0].ranges[0], 55.4).at(3e4);
  const PartialCrossSections b = RangeCrossSections(without.isotopes[0].ranges[0], 55.4).at(3e4);
  EXPECT_GT(a.competitive, 0.0);
  EXPECT_LT(a.capture, b.capture) << "the competitive width takes its share of the flux";
  EXPECT_NEAR(a.total, a.elastic + a.fission + a.capture, 1e-12 * a.total);
}

// As the reactions are made, on a range where the competitive width is of the others' size
// (LRF 2, GX 0.5 eV with AMUX 2, GN 0.2 eV and GG 0.1 eV at 10 keV, D 100 eV, AP 0.1): at its
// lower end the total is elastic and capture alone, the competitive reaction being a reaction of
// its own; and the competitive width is in the averages' total width (left out, elastic and
// capture change by a fifth and more).
TEST(UnresolvedResonances, TheCompetitiveWidthSharesTheFluxButItsReactionIsNotInTheTotal) {
  const auto parameters = [](double gx) {
    ResonanceParameters p;
    EXPECT_FALSE(readResonanceParameters(competitiveRange(gx, 0.1, 2, 100.0, 100.0, 2e-3, 0.1), p));
    physics::PointwiseOptions options;
    options.criteria.tolerance = 1e-3;
    return physics::pointwise(
        {{1, flatBackground(0.0)}, {2, flatBackground(0.0)}, {102, flatBackground(0.0)}}, p,
        options);
  };
  const auto competing = parameters(0.5), alone = parameters(0.0);
  const auto at = [](const std::map<int, physics::Pointwise>& made, int mt) {
    return tab1Value(made.at(mt).table, 1e4);
  };
  EXPECT_GT(at(competing, 102), 0.0);
  EXPECT_NEAR(at(competing, 1), at(competing, 2) + at(competing, 102), 1e-9 * at(competing, 1));
  EXPECT_GT(at(alone, 2) / at(competing, 2), 1.2);
  EXPECT_GT(at(alone, 102) / at(competing, 102), 1.2);
}

std::vector<std::string> someResonances(double gg) {
  std::vector<std::string> lines = {
      record({2.6056e4, 55.4, 0, 0, 1, 0}), record({2.6056e4, 1.0, 0, 0, 1, 0}),
      record({1e-5, 1e5, 1, 3, 0, 1}), record({0.0, 0.6, 0, 0, 1, 0}),
      record({55.4, 0.0, 0, 0, 18, 3})};
  listValues(lines, {1150.0, 0.5, 0.06, gg, 0, 0, 27700.0, 0.5, 1500.0, gg, 0, 0, 52000.0, 0.5,
                     2.0, gg, 0, 0});
  return lines;
}

TEST(Pointwise, EveryMidpointMeetsOneOfTheThreeCriteria) {
  ResonanceParameters p;
  ASSERT_FALSE(readResonanceParameters(someResonances(1.0), p));
  const RangeCrossSections range(p.isotopes[0].ranges[0], p.awr);
  physics::PointwiseOptions options;
  options.criteria.tolerance = 1e-3;
  const auto made = physics::pointwise({{2, flatBackground(0.0)}, {102, flatBackground(0.0)}}, p, options);
  const Tab1Record& capture = made.at(102).table;
  const Tab1Record& elastic = made.at(2).table;
  ASSERT_TRUE(made.at(102).error.empty());
  ASSERT_EQ(capture.x, elastic.x) << "one grid for the material";
  std::size_t looser = 0;
  for (std::size_t k = 0; k + 1 < capture.x.size(); ++k) {
    const double a = capture.x[k], b = capture.x[k + 1], middle = (a + b) / 2;
    if (a == b || b > 1e5) continue;
    const double exact = range.at(middle).capture, off = std::fabs(tab1Value(capture, middle) - exact);
    const bool within = off <= 1e-3 * exact || off <= physics::kNegligibleCrossSection;
    // The interval's share of the resonance integral: the triangle of the error at the middle.
    const bool integral = off <= 1e-2 * exact && 0.5 * off * (b - a) / middle <= 1e-3 / 20000;
    ASSERT_TRUE(within || integral) << middle;
    if (!within) ++looser;
  }
  EXPECT_GT(looser, 0u) << "the resonance-integral criterion saves points somewhere";
  // Without it (errint tiny) every midpoint is within the tolerance, on more points.
  options.criteria.errint = 1e-15;
  EXPECT_GT(physics::pointwise({{102, flatBackground(0.0)}}, p, options).at(102).table.x.size(),
            capture.x.size());
}

TEST(Pointwise, TinyWidthsConvergeAndTheCapIsAnErrorNamingWhere) {
  // A capture width of 1e-7 eV: capture is rounding noise beside elastic unless computed on
  // its own; the grid must still converge, with no negative capture.
  ResonanceParameters p;
  ASSERT_FALSE(readResonanceParameters(someResonances(1e-7), p));
  const auto made = physics::pointwise({{102, flatBackground(0.0)}}, p, 1e-3);
  ASSERT_TRUE(made.at(102).error.empty()) << made.at(102).error;
  const Tab1Record& t = made.at(102).table;
  EXPECT_LT(t.x.size(), 20000u);
  for (const double y : t.y) ASSERT_GE(y, 0.0);
  // A cap below what the grid needs: an error naming the reaction and an energy, no table.
  physics::PointwiseOptions options;
  options.mostPoints = 50;
  const auto capped = physics::pointwise({{102, flatBackground(0.0)}}, p, options);
  EXPECT_TRUE(capped.at(102).table.x.empty());
  EXPECT_NE(capped.at(102).error.find("MT 102 would need more than 50 points near "),
            std::string::npos)
      << capped.at(102).error;
  // Asked to stop: it does, saying so.
  options.mostPoints = std::size_t{1} << 23;
  options.criteria.tolerance = 1e-6;
  options.interrupted = [] { return true; };
  const auto stopped = physics::pointwise({{102, flatBackground(0.0)}}, p, options);
  EXPECT_TRUE(stopped.at(102).interrupted);
}

// An R-Matrix Limited range of a capture and a neutron pair (the neutron's PNT, SHF and
// charges as given) and one spin group of J 0.5 of two channels, the neutron's l, PPI and
// radii as given.
std::vector<std::string> rmlRange(double pnt, double shf, double charge, double ppi, double l,
                                  double radius) {
  std::vector<std::string> lines = {record({2.6056e4, 55.454, 0, 0, 1, 0}), record({2.6056e4, 1.0, 0, 0, 1, 0}),
                                    record({1e-5, 1e5, 1, 7, 0, 1}), record({0.0, 0.0, 0, 3, 1, 0}),
                                    record({0.0, 0.0, 2, 0, 24, 4})};
  listValues(lines, {0.0, 56.454, 0.0, 26.0, 1.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0,
                     1.0, 55.454, 0.0, charge, 0.5, 0.0, 0.0, pnt, shf, 2.0, 0.0, 0.0});
  lines.push_back(record({0.5, 0.0, 0, 0, 12, 2}));
  listValues(lines, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, ppi, l, 0.5, 0.0, radius, radius});
  lines.push_back(record({0.0, 0.0, 0, 1, 6, 1}));
  listValues(lines, {1150.0, 1.0, 50.0, 0.0, 0.0, 0.0});
  return lines;
}

TEST(ResonanceParameters, RefuseWhatNoEvaluationHasWithTheReason) {
  struct Case {
    const char* what;
    std::vector<std::string> (*lines)();
    const char* message;
  };
  // A section with line `at` (0-based) replaced.
  static const auto replace = [](std::vector<std::string> lines, std::size_t at,
                                 const std::string& line) {
    lines.at(at) = line;
    return lines;
  };
  const Case cases[] = {
      {"EL above EH",
       [] { return replace(someResonances(1.0), 2, record({1e5, 1e-5, 1, 3, 0, 1})); },
       "the range from 100000 to 1e-05 eV does not rise"},
      {"a negative spin",
       [] { return replace(someResonances(1.0), 3, record({-0.5, 0.6, 0, 0, 1, 0})); },
       "SPI is -0.5; a spin is not negative"},
      {"a negative radius",
       [] { return replace(someResonances(1.0), 3, record({0.0, -0.6, 0, 0, 1, 0})); },
       "AP is -0.6 (10^-12 cm); a radius is not negative"},
      {"a zero radius in use",
       [] { return replace(someResonances(1.0), 3, record({0.0, 0.0, 0, 0, 1, 0})); },
       "AP is 0; the range's phase shifts need a radius"},
      {"an R-Matrix Limited neutron channel of no radius",
       [] {
         std::vector<std::string> lines = {record({2.6056e4, 55.454, 0, 0, 1, 0}), record({2.6056e4, 1.0, 0, 0, 1, 0}),
                                           record({1e-5, 1e5, 1, 7, 0, 1}), record({0.0, 0.0, 0, 3, 1, 0}),
                                           record({0.0, 0.0, 2, 0, 24, 4})};
         listValues(lines, {0.0, 56.454, 0.0, 26.0, 1.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0,
                            1.0, 55.454, 0.0, 26.0, 0.5, 0.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.0});
         lines.push_back(record({0.5, 0.0, 0, 0, 12, 2}));
         listValues(lines, {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0, 0.5, 0.0, 0.0, 0.0});
         lines.push_back(record({0.0, 0.0, 0, 1, 6, 1}));
         listValues(lines, {1150.0, 1.0, 50.0, 0.0, 0.0, 0.0});
         return lines;
       },
       "channel 2 of the spin group of J 0.5 has no radius (APE and APT 0)"},
      {"a radius beyond any nucleus's",
       [] { return replace(someResonances(1.0), 3, record({0.0, 1e6, 0, 0, 1, 0})); },
       "AP is 1e+06 (10^-12 cm); a radius is at most 100"},
      {"a spin beyond any nucleus's",
       [] { return replace(someResonances(1.0), 3, record({1e6, 0.6, 0, 0, 1, 0})); },
       "SPI is 1e+06; a spin is at most 50"},
      {"a resonance spin of 100",
       [] { return replace(someResonances(1.0), 5, record({1150.0, 100.0, 0.06, 1.0, 0.0, 0.0})); },
       "AJ of the resonance at 1150 eV is 100; a spin is at most 50"},
      {"no isotope", [] { return replace(someResonances(1.0), 0, record({2.6056e4, 55.4, 0, 0, 0, 0})); },
       "NIS is 0; MF 2 gives one isotope at least"},
      {"LFW 7", [] { return replace(someResonances(1.0), 1, record({2.6056e4, 1.0, 0, 7, 1, 0})); },
       "LFW is 7; an isotope has LFW 0 or 1"},
      {"an R-Matrix Limited range as it should be",
       [] { return rmlRange(1.0, 0.0, 0.0, 2.0, 0.0, 0.6); }, ""},
      {"PNT of 1e30", [] { return rmlRange(1e30, 0.0, 0.0, 2.0, 0.0, 0.6); },
       "particle pair 2's PNT is 1e+30; it is -1, 0 or 1"},
      {"SHF of 1e30", [] { return rmlRange(1.0, 1e30, 0.0, 2.0, 0.0, 0.6); },
       "particle pair 2's SHF is 1e+30; it is -1, 0 or 1"},
      {"a charge of 1e30", [] { return rmlRange(1.0, 0.0, 1e30, 2.0, 0.0, 0.6); },
       "particle pair 2's charge is 1e+30; a charge is at most 200"},
      {"a channel's pair 1e30", [] { return rmlRange(1.0, 0.0, 0.0, 1e30, 0.0, 0.6); },
       "channel 2 of the spin group of J 0.5 names particle pair 1e+30 of 2"},
      {"a channel's l 1e30", [] { return rmlRange(1.0, 0.0, 0.0, 2.0, 1e30, 0.6); },
       "channel 2 of the spin group of J 0.5 has l 1e+30; 0 to 9 are read"},
      {"channel radii of 1e5", [] { return rmlRange(1.0, 0.0, 0.0, 2.0, 0.0, 1e5); },
       "channel 2 of the spin group of J 0.5's APE is 100000 (10^-12 cm); a radius is at most 100"},
      {"a negative capture width", [] { return someResonances(-1.0); },
       "GG is -1 eV at the resonance at 1150 eV; a capture width is not negative"},
      {"an absurd width", [] { return someResonances(1e30); },
       "a width of the resonance at 1150 eV is 1e+30 eV"},
      {"unresolved l 5",
       [] { return replace(fissionWidthsByEnergy(), 5, record({236.9986, 0.0, 5, 0, 1, 0})); },
       "l is 5; 0 to 4 are read in an unresolved range"},
      {"AMUN 0",
       [] {
         return replace(fissionWidthsByEnergy(), 7, record({2.0, 1.0, 0.0, 2e-4, 0.04, 0.0}));
       },
       "AMUN is 0; a width has 1 to 4 degrees of freedom"},
      {"AMUF 7",
       [] { return replace(fissionWidthsByEnergy(), 6, record({0.0, 0.0, 0, 7, 9, 0})); },
       "AMUF is 7; a width has 1 to 4 degrees of freedom"},
  };
  for (const Case& c : cases) {
    ResonanceParameters p;
    const auto error = readResonanceParameters(c.lines(), p);
    if (std::string(c.message).empty()) {
      EXPECT_FALSE(error) << c.what << ": " << error->message;
      continue;
    }
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->message, c.message) << c.what;
  }
}

TEST(ResonanceParameters, NoteWhatAProcessingCodeCarriesOnWith) {
  // Abundances adding to 0.5, and a J of 7/2 that l = 0 and spin 0 cannot make.
  std::vector<std::string> lines = someResonances(1.0);
  lines[1] = record({2.6056e4, 0.5, 0, 0, 1, 0});
  lines[5] = record({1150.0, 3.5, 0.06, 1.0, 0.0, 0.0});
  ResonanceParameters p;
  ASSERT_FALSE(readResonanceParameters(lines, p));
  ASSERT_EQ(p.notes.size(), 2u);
  EXPECT_NE(p.notes[0].find("1 resonance(s) of the range from 1e-05 eV with a J"),
            std::string::npos);
  EXPECT_EQ(p.notes[1], "the abundances add to 0.5, not 1");
}

}  // namespace
}  // namespace xslibgen::test

// Cross sections from resonance parameters read from literal MF 2 lines, against values worked
// out by hand from the formulas of each formalism (one and two resonances: peak heights,
// potential scattering, interference), and the pointwise grid against its tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/ChannelFunctions.hpp"
#include "physics/CoulombFunctions.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "physics/ResonanceCrossSections.hpp"
#include "support/EndfRecords.hpp"

namespace xslibgen::test {
namespace {

using physics::PartialCrossSections;
using physics::RangeCrossSections;

// Section 2/151 of one isotope and one resolved range of s-wave resonances (ER, J, widths),
// AWRI 100, SPI 0, AP 0.6 (10^-12 cm), NAPS 1.
std::vector<std::string> resolvedSection(int lrf,
                                         const std::vector<std::vector<double>>& resonances) {
  std::vector<std::string> lines = {
      record({1.001e3, 100.0, 0, 0, 1, 0}), record({1.001e3, 1.0, 0, 0, 1, 0}),
      record({1e-5, 1e3, 1, lrf, 0, 1}), record({0.0, 0.6, 0, 0, 1, 0}),
      record({100.0, 0.0, 0, 0, static_cast<int>(6 * resonances.size()),
              static_cast<int>(resonances.size())})};
  std::vector<double> v;
  for (const auto& r : resonances) v.insert(v.end(), r.begin(), r.end());
  listValues(lines, v);
  return lines;
}

ResonanceParameters read(const std::vector<std::string>& lines) {
  ResonanceParameters parameters;
  const auto error = readResonanceParameters(lines, parameters);
  EXPECT_FALSE(error) << (error ? error->message : "");
  return parameters;
}

RangeCrossSections rangeOf(const ResonanceParameters& p) {
  return RangeCrossSections(p.isotopes.at(0).ranges.at(0), p.awr);
}

TEST(ResonanceParameters, ReadsTheRecordsOfEachFormalism) {
  // SLBW: ER, AJ, GT, GN, GG, GF.
  const ResonanceParameters slbw = read(resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}}));
  const EnergyRange& range = slbw.isotopes.at(0).ranges.at(0);
  EXPECT_EQ(slbw.awr, 100.0);
  EXPECT_EQ((range.lru), 1);
  EXPECT_EQ(range.eh, 1e3);
  EXPECT_EQ(range.ap, 0.6);
  ASSERT_EQ(range.resolved.at(0).resonances.size(), 1u);
  const Resonance& r = range.resolved[0].resonances[0];
  EXPECT_EQ(std::vector<double>({r.energy, r.j, r.gn, r.gg, r.gfa}),
            std::vector<double>({10.0, 0.5, 0.01, 0.04, 0.0}));
  // Reich-Moore: ER, AJ, GN, GG, GFA, GFB.
  const ResonanceParameters rm = read(resolvedSection(3, {{10.0, 0.5, 0.01, 0.04, 0.002, -0.003}}));
  const Resonance& q = rm.isotopes[0].ranges[0].resolved[0].resonances[0];
  EXPECT_EQ(std::vector<double>({q.gn, q.gg, q.gfa, q.gfb}),
            std::vector<double>({0.01, 0.04, 0.002, -0.003}));
  // A LIST that runs beyond the section is refused with its line.
  std::vector<std::string> cut = resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}});
  cut.pop_back();
  ResonanceParameters none;
  const auto error = readResonanceParameters(cut, none);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "a LIST of 6 values runs beyond the section");
}

// NRO 1: the range's head is followed by the TAB1 of AP(E) before [SPI, AP, 0, 0, NLS, 0]; the
// table is the radius (NAPS 1: for the penetrabilities too), and the resonance after it is read.
TEST(ResonanceParameters, ReadsAnEnergyDependentScatteringRadius) {
  std::vector<std::string> lines = resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}});
  lines[2] = record({1e-5, 1e3, 1, 1, 1, 1});
  lines.insert(lines.begin() + 3,
               {record({0.0, 0.0, 0, 0, 1, 2}), record({2, 2}), record({1e-5, 0.8, 1e3, 0.8})});
  const ResonanceParameters p = read(lines);
  const EnergyRange& range = p.isotopes.at(0).ranges.at(0);
  ASSERT_TRUE(range.apTable);
  EXPECT_EQ(range.apTable->y, std::vector<double>({0.8, 0.8}));
  ASSERT_EQ(range.resolved.at(0).resonances.size(), 1u);
  EXPECT_EQ(range.resolved[0].resonances[0].energy, 10.0);
  // The cross sections of the table's radius, not of the field's 0.6: as with AP 0.8 given.
  std::vector<std::string> fixed = resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}});
  fixed[3] = record({0.0, 0.8, 0, 0, 1, 0});
  const RangeCrossSections byTable = rangeOf(p), byField = rangeOf(read(fixed));
  for (const double e : {1e-5, 9.99, 10.0, 100.0})
    EXPECT_NEAR(byTable.at(e).elastic, byField.at(e).elastic, 1e-9 * byField.at(e).elastic) << e;
  EXPECT_GT(
      std::fabs(
          byTable.at(1.0).elastic -
          rangeOf(read(resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}}))).at(1.0).elastic),
      1.0);
}

TEST(ResolvedResonances, OneSingleLevelResonanceAtItsPeakAndBeside) {
  const RangeCrossSections range =
      rangeOf(read(resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}})));
  // At ER: capture 4 pi / k^2 g GN GG / G^2; elastic potential + peak (cos 2 phi - GG / G).
  const PartialCrossSections peak = range.at(10.0);
  EXPECT_NEAR(peak.capture, 42499.95927, 1e-4);
  EXPECT_NEAR(peak.elastic, 10627.70414, 1e-4);
  EXPECT_NEAR(peak.total, 53127.66341, 1e-4);
  EXPECT_EQ(peak.fission, 0.0);
  // At 10.02 eV (x = 0.8): the Lorentzian and the interference term, GN scaled as sqrt(E).
  const PartialCrossSections beside = range.at(10.02);
  EXPECT_NEAR(beside.capture, 25882.42324, 1e-4);
  EXPECT_NEAR(beside.elastic, 6694.331051, 1e-4);
  // Without resonances: potential scattering, 4 pi AP^2 at low energy.
  EXPECT_NEAR(rangeOf(read(resolvedSection(1, {}))).at(1e-5).elastic, 4 * M_PI * 0.36, 1e-6);
}

TEST(ResolvedResonances, MultiLevelBreitWignerInterferesBetweenTwoResonances) {
  const std::vector<std::vector<double>> two = {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0},
                                                {12.0, 0.5, 0.05, 0.01, 0.04, 0.0}};
  const PartialCrossSections slbw = rangeOf(read(resolvedSection(1, two))).at(11.0);
  const PartialCrossSections mlbw = rangeOf(read(resolvedSection(2, two))).at(11.0);
  EXPECT_NEAR(slbw.elastic, 17.64269736, 1e-6);
  EXPECT_NEAR(mlbw.elastic, 5.541379825, 1e-6) << "the amplitudes of one J add before squaring";
  EXPECT_NEAR(mlbw.capture, 48.41566701, 1e-6);
  EXPECT_NEAR(slbw.capture, mlbw.capture, 1e-9);
}

TEST(ResolvedResonances, ReichMooreOfOneLevelIsSingleLevelBreitWigner) {
  // One level with one neutron channel (and one fission channel): the level matrix reduces to
  // the Breit-Wigner form exactly (s-wave: no shift).
  const RangeCrossSections rm =
      rangeOf(read(resolvedSection(3, {{10.0, 0.5, 0.01, 0.04, 0.003, 0.0}})));
  const RangeCrossSections bw =
      rangeOf(read(resolvedSection(1, {{10.0, 0.5, 0.053, 0.01, 0.04, 0.003}})));
  for (const double e : {1.0, 9.9, 10.0, 10.02, 11.0, 500.0}) {
    const PartialCrossSections a = rm.at(e), b = bw.at(e);
    EXPECT_NEAR(a.total, b.total, 1e-9 * b.total) << e;
    EXPECT_NEAR(a.elastic, b.elastic, 1e-9 * b.total) << e;
    EXPECT_NEAR(a.capture, b.capture, 1e-9 * b.total) << e;
    EXPECT_NEAR(a.fission, b.fission, 1e-9 * b.total) << e;
  }
  // Its peak: 4 pi / k^2 g GN GG / G^2 with G = GN + GG + GF.
  EXPECT_NEAR(rm.at(10.0).capture, 265624.7454254724 * 0.01 * 0.04 / (0.053 * 0.053),
              1e-6 * rm.at(10.0).capture);
}

// Section 2/151 of one unresolved range, LRF 1 and LFW 0: one l = 0, J = 1/2 (SPI 0) with
// D 1 eV, AMUN 1, GN0 1e-4, GG 0.04; AWRI 235, AP 0.9.
std::vector<std::string> unresolvedSection(int lssf) {
  std::vector<std::string> lines = {
      record({9.2235e4, 235.0, 0, 0, 1, 0}), record({9.2235e4, 1.0, 0, 0, 1, 0}),
      record({500.0, 3e4, 2, 1, 0, 1}), record({0.0, 0.9, lssf, 0, 1, 0}),
      record({235.0, 0.0, 0, 0, 6, 1})};
  listValues(lines, {1.0, 0.5, 1.0, 1e-4, 0.04, 0.0});
  return lines;
}

TEST(UnresolvedResonances, AveragesOverPorterThomasWidths) {
  const PartialCrossSections at = rangeOf(read(unresolvedSection(0))).averagesAt(1000.0);
  // 2 pi^2 / k^2 g / D <GN GG / G> and the elastic with its interference term, by a direct
  // integration over the chi-square distribution of one degree of freedom.
  EXPECT_NEAR(at.capture, 10.76421353, 1e-3);
  EXPECT_NEAR(at.elastic, 12.34510677, 1e-3);
  EXPECT_EQ(at.fission, 0.0);
}

// The averages are computed where the processing codes compute them: at the range's ends,
// its tabulated energies and 1, 1.25, 1.5, 1.7, 2, 2.5, 3, 3.5, 4, 5, 6, 7.2 and 8.5 times the
// powers of ten between; the cross sections between those by the law.
TEST(UnresolvedResonances, AveragesAtTheTabulatedAndTheDecimalEnergies) {
  const RangeCrossSections range = rangeOf(read(unresolvedSection(0)));
  const std::vector<double> nodes = {500.0,  600.0,  720.0,  850.0,  1000.0, 1250.0, 1500.0,
                                     1700.0, 2000.0, 2500.0, 3000.0, 3500.0, 4000.0, 5000.0,
                                     6000.0, 7200.0, 8500.0, 1e4,    1.25e4, 1.5e4,  1.7e4,
                                     2e4,    2.5e4,  3e4};
  EXPECT_EQ(range.nodes(), nodes);
  for (const double e : {720.0, 8500.0, 2.5e4})
    EXPECT_EQ(range.at(e).capture, range.averagesAt(e).capture) << e;
  // Between two, LRF 1 log-log.
  const double a = range.averagesAt(720.0).capture, b = range.averagesAt(850.0).capture;
  const double between = a * std::pow(b / a, std::log(800.0 / 720.0) / std::log(850.0 / 720.0));
  EXPECT_NEAR(range.at(800.0).capture, between, 1e-12 * between);
}

// LRF 2, INT 5 (log-log), one J with competition (GX, AMUX 2): the decimal energies only
// between tabulated ones more than a factor 1.26 apart; the parameters there lin-lin between
// their energies (the law is the cross sections'), as a table given there with those values.
TEST(UnresolvedResonances, Lrf2AveragesBetweenItsEnergiesTakeTheParametersLinLin) {
  const auto section = [](const std::vector<std::vector<double>>& rows) {
    std::vector<std::string> lines = {
        record({3.6083e4, 82.2, 0, 0, 1, 0}), record({3.6083e4, 1.0, 0, 0, 1, 0}),
        record({1e4, 5e4, 2, 2, 0, 0}), record({4.5, 0.58, 0, 0, 1, 0}),
        record({82.2, 0.0, 0, 0, 1, 0}),
        record({4.0, 0.0, 5, 0, static_cast<int>(6 * rows.size() + 6), static_cast<int>(rows.size())})};
    std::vector<double> v = {0, 0, 2.0, 1.0, 0, 0};
    for (const auto& r : rows) v.insert(v.end(), r.begin(), r.end());
    listValues(lines, v);
    return RangeCrossSections(read(lines).isotopes.at(0).ranges.at(0), 82.2);
  };
  // ES, D, GX, GN0, GG, GF
  const std::vector<double> a = {1e4, 30.0, 0.0, 4e-3, 0.20, 0.0}, b = {1.2e4, 29.0, 0.01, 4e-3, 0.19, 0.0},
                            c = {5e4, 20.0, 0.05, 3e-3, 0.15, 0.0};
  const RangeCrossSections range = section({a, b, c});
  const std::vector<double> nodes = {1e4,   1.2e4, 1.25e4, 1.5e4, 1.7e4, 2e4,
                                     2.5e4, 3e4,   3.5e4,  4e4,   5e4};
  EXPECT_EQ(range.nodes(), nodes) << "none between 1e4 and 1.2e4";
  const double t = (2e4 - 1.2e4) / (5e4 - 1.2e4);
  std::vector<double> at2e4 = {2e4};
  for (std::size_t k = 1; k < 6; ++k) at2e4.push_back(b[k] + t * (c[k] - b[k]));
  const PartialCrossSections given = section({a, b, at2e4, c}).averagesAt(2e4);
  const PartialCrossSections made = range.at(2e4);
  EXPECT_GT(made.competitive, 0.0);
  // (the table given there holds its parameters to the seven digits a field writes)
  EXPECT_NEAR(made.capture, given.capture, 1e-6 * given.capture);
  EXPECT_NEAR(made.elastic, given.elastic, 1e-6 * given.elastic);
  EXPECT_NEAR(made.competitive, given.competitive, 1e-6 * given.competitive);
  // Between two of its energies by the law: log-log.
  const PartialCrossSections lo = range.averagesAt(2e4), hi = range.averagesAt(2.5e4);
  const double f = std::log(2.2e4 / 2e4) / std::log(2.5e4 / 2e4);
  EXPECT_NEAR(range.at(2.2e4).capture, lo.capture * std::pow(hi.capture / lo.capture, f),
              1e-12 * lo.capture);
}

TEST(UnresolvedResonances, TheFluctuationRulesIntegrateChiSquareDistributions) {
  for (const int nu : {1, 2, 3, 4}) {
    const physics::FluctuationRule& rule = physics::fluctuationRule(nu);
    double sum = 0, mean = 0, second = 0;
    for (std::size_t k = 0; k < rule.y.size(); ++k) {
      sum += rule.weight[k];
      mean += rule.weight[k] * rule.y[k];
      second += rule.weight[k] * rule.y[k] * rule.y[k];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12) << nu;
    EXPECT_NEAR(mean, 1.0, 1e-12) << nu;
    EXPECT_NEAR(second, 1.0 + 2.0 / nu, 1e-10) << nu << ": the variance of chi-square / nu";
  }
}

TEST(Pointwise, TheGridMeetsItsToleranceAndAddsTheBackground) {
  const ResonanceParameters p = read(
      resolvedSection(3, {{10.0, 0.5, 0.01, 0.04, 0.0, 0.0}, {25.0, 0.5, 0.02, 0.05, 0.0, 0.0}}));
  const RangeCrossSections range = rangeOf(p);
  for (const double tolerance : {1e-2, 1e-3}) {
    const physics::Pointwise result = physics::pointwise(flatBackground(2.0), p, 102, tolerance);
    const Tab1Record& t = result.table;
    ASSERT_GT(t.x.size(), 20u);
    EXPECT_EQ(t.ranges.back().law, 2);
    for (std::size_t k = 0; k + 1 < t.x.size(); ++k) {
      ASSERT_LE(t.x[k], t.x[k + 1]);
      if (t.x[k] == t.x[k + 1]) continue;  // the step where the range ends
      const double middle = (t.x[k] + t.x[k + 1]) / 2;
      const double exact = 2.0 + (middle < 1e3 ? range.at(middle).capture : 0.0);
      ASSERT_LE(std::fabs(tab1Value(t, middle) - exact), tolerance * exact * (1 + 1e-9)) << middle;
    }
    EXPECT_NEAR(tab1Value(t, 10.0), 2.0 + range.at(10.0).capture, 1e-9);
    EXPECT_EQ(tab1Value(t, 1e4), 2.0) << "above the range: the background alone";
    EXPECT_EQ(result.notes,
              std::vector<std::string>{
                  "from 1e-05 to 1000 eV: resolved resonances (Reich-Moore) added to MF 3"});
  }
  EXPECT_GT(physics::pointwise(flatBackground(2.0), p, 102, 1e-3).table.x.size(),
            physics::pointwise(flatBackground(2.0), p, 102, 1e-2).table.x.size());
}

// The nonelastic (MT 3) is the total less the elastic. Under an elastic peak of 2.6e9 b (an
// s-wave level at 1e-3 eV, GN 1e-4 eV) whose capture width is 2e-18 eV, it is capture, 1e-14
// of the two it is the difference of: known to a unit of their last digit (5e-7 b), some 1e-2
// of itself. A line that close is met: the grid had chased the rounding there (1,861 points,
// where capture made as such needs 968; under a larger peak without end). The values stay
// within that rounding of capture.
TEST(Pointwise, ALineWithinTheRoundingOfWhatAValueIsSummedFromIsClose) {
  const ResonanceParameters p = read(resolvedSection(3, {{1e-3, 0.5, 1e-4, 2e-18, 0.0, 0.0}}));
  physics::PointwiseOptions options;
  options.criteria.tolerance = 1e-5;
  const physics::Pointwise capture = std::move(physics::pointwise({{102, flatBackground(0.0)}}, p, options).at(102));
  const physics::Pointwise nonelastic = std::move(physics::pointwise({{3, flatBackground(0.0)}}, p, options).at(3));
  ASSERT_TRUE(capture.error.empty()) << capture.error;
  ASSERT_TRUE(nonelastic.error.empty()) << nonelastic.error;
  EXPECT_LE(nonelastic.table.x.size(), capture.table.x.size() * 6 / 5);
  const RangeCrossSections range = rangeOf(p);
  for (const double e : {5e-4, 9.9e-4, 1e-3, 1.02e-3, 3e-3, 1.0}) {
    const PartialCrossSections x = range.at(e);
    const double rounding = 8 * std::numeric_limits<double>::epsilon() * (x.total + x.elastic);
    EXPECT_NEAR(tab1Value(nonelastic.table, e), x.capture, rounding + 1e-10) << e;
  }
}

// MF 3 as evaluations join it to their resonance region: a zero background as one histogram
// step up to the range's end, the smooth cross section from there. The resonances count up
// to a unit of the seventh digit below the end, MF 3 from one above it, never both, and no
// point lies at the end itself (as the processing codes lay a range's end out).
TEST(Pointwise, AHistogramBackgroundEndingWithTheRangeTakesOverThere) {
  const ResonanceParameters p = read(resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}}));
  const RangeCrossSections range = rangeOf(p);
  Tab1Record background;
  background.ranges = {{2, 1}, {3, 2}};
  background.x = {1e-5, 1e3, 1e4};
  background.y = {0.0, 5.0, 5.0};
  EXPECT_EQ(tab1ValueFromBelow(background, 1e3), 0.0) << "the histogram's lower value";
  EXPECT_EQ(tab1Value(background, 1e3), 5.0);
  const Tab1Record t = physics::pointwise(background, p, 102, 1e-3).table;
  const auto below = std::find(t.x.begin(), t.x.end(), 999.999);
  ASSERT_NE(below, t.x.end());
  EXPECT_DOUBLE_EQ(*(below + 1), 1000.001) << "the next point just above the end";
  EXPECT_EQ(std::count(t.x.begin(), t.x.end(), 1e3), 0) << "none at the end itself";
  const auto k = static_cast<std::size_t>(below - t.x.begin());
  EXPECT_NEAR(t.y[k], range.at(999.999).capture, 1e-12) << "below: the resonances alone";
  EXPECT_EQ(t.y[k + 1], 5.0) << "above: MF 3 alone";
}

TEST(Pointwise, IsotopesAddByAbundanceAndLssfOneLeavesMf3Alone) {
  // Two isotopes of one resonance each, abundances 0.25 and 0.75.
  std::vector<std::string> lines = {record({1.0e3, 100.0, 0, 0, 2, 0})};
  for (const double abundance : {0.25, 0.75}) {
    const std::vector<std::string> one = resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}});
    lines.push_back(record({1.0e3, abundance, 0, 0, 1, 0}));
    lines.insert(lines.end(), one.begin() + 2, one.end());
  }
  const ResonanceParameters both = read(lines);
  const ResonanceParameters single = read(resolvedSection(1, {{10.0, 0.5, 0.05, 0.01, 0.04, 0.0}}));
  const double full = rangeOf(single).at(10.0).capture;
  EXPECT_NEAR(tab1Value(physics::pointwise(flatBackground(0.0), both, 102, 1e-3).table, 10.0), full,
              1e-9 * full);

  const Tab1Record background = flatBackground(7.0);
  const physics::Pointwise zero =
      physics::pointwise(background, read(unresolvedSection(0)), 102, 1e-3);
  const physics::Pointwise one =
      physics::pointwise(background, read(unresolvedSection(1)), 102, 1e-3);
  EXPECT_NEAR(tab1Value(zero.table, 1000.0), 7.0 + 10.76421353, 1e-3 * 17.8);
  EXPECT_EQ(tab1Value(one.table, 1000.0), 7.0);
  EXPECT_EQ(one.notes, std::vector<std::string>{
                           "from 500 to 30000 eV: unresolved resonances, LSSF 1: MF 3 holds the "
                           "whole cross section"});
}

// Adler-Adler (LRF 4), one level at 10 eV (half width 0.05 eV) with the total's coefficients
// G 1, H 0.2, fission's 0.5, 0.1, capture's 0.3, 0.05, and a background A1 in each. With
// c = pi sqrt(E) / k^2: at the level, fission c (G / nu + c A1) = 2,099,970.045 b; beside it
// the asymmetric term (mu - E) H and, in the total, both turned by 2 phi.
TEST(ResolvedResonances, AdlerAdlerOfOneLevelAtItAndBeside) {
  std::vector<std::string> lines = {
      record({1.001e3, 100.0, 0, 0, 1, 0}), record({1.001e3, 1.0, 0, 0, 1, 0}),
      record({1e-5, 1e3, 1, 4, 0, 0}),      record({0.0, 0.6, 0, 0, 1, 0}),
      record({100.0, 0.0, 7, 0, 18, 3})};
  listValues(lines, {1e-9, 0, 0, 0, 0, 0, 5e-10, 0, 0, 0, 0, 0, 2e-10, 0, 0, 0, 0, 0});
  lines.push_back(record({100.0, 0.0, 0, 0, 1, 0}));
  lines.push_back(record({0.5, 0.0, 0, 0, 12, 1}));
  listValues(lines, {10.0, 0.05, 1.0, 0.2, 10.0, 0.05, 0.5, 0.1, 10.0, 0.05, 0.3, 0.05});
  const RangeCrossSections range = rangeOf(read(lines));
  struct Case {
    double energy, total, fission, capture;
  };
  for (const Case& c : {Case{10.0, 4206734.466, 2099970.045, 1259977.617},
                        Case{10.1, 516769.656, 250764.993, 167170.8405},
                        Case{1.0, 15419.46446, 7803.677546, 3900.284969}}) {
    const PartialCrossSections at = range.at(c.energy);
    EXPECT_NEAR(at.total, c.total, 1e-6 * c.total) << c.energy;
    EXPECT_NEAR(at.fission, c.fission, 1e-6 * c.fission) << c.energy;
    EXPECT_NEAR(at.capture, c.capture, 1e-6 * c.capture) << c.energy;
    EXPECT_NEAR(at.elastic, c.total - c.fission - c.capture, 1e-6 * c.total) << c.energy;
  }
  // Where a fitted form goes below zero it is taken at zero, the total their sum.
  lines[lines.size() - 2] = record({10.0, 0.05, 1.0, 0.2, 10.0, 0.05});
  lines.back() = record({-50.0, 10.0, 10.0, 0.05, 0.3, 0.05});
  const PartialCrossSections negative = rangeOf(read(lines)).at(10.0);
  EXPECT_EQ(negative.fission, 0.0);
  EXPECT_NEAR(negative.total, negative.elastic + negative.capture, 1e-9 * negative.total);
}

// Section 2/151 of one R-Matrix Limited range (AWRI 100, the head 0 0 IFG KRM NJS KRL): the pairs
// (twelve values each), then one spin group J = 1/2 of the channels (pair, l, s, boundary,
// APE, APT) and its resonances, ER and a width a channel, then the records of its channels'
// background R-matrices (their count is KBK) and the flag of background phase shifts KPS.
std::vector<std::string> rMatrixLimitedSection(const std::vector<std::vector<double>>& pairs,
                                               const std::vector<std::vector<double>>& channels,
                                               const std::vector<std::vector<double>>& levels,
                                               double j = 0.5, int krm = 3, int kps = 0,
                                               const std::vector<std::vector<std::string>>& backgrounds = {}) {
  const int kbk = static_cast<int>(backgrounds.size());
  const int npp = static_cast<int>(pairs.size()), nch = static_cast<int>(channels.size());
  std::vector<std::string> lines = {record({1.001e3, 100.0, 0, 0, 1, 0}),
                                    record({1.001e3, 1.0, 0, 0, 1, 0}),
                                    record({1e-5, 1e3, 1, 7, 0, 1}), record({0.0, 0.0, 0, krm, 1, 0}),
                                    record({0.0, 0.0, npp, 0, 12 * npp, 2 * npp})};
  std::vector<double> v;
  for (const auto& pair : pairs) v.insert(v.end(), pair.begin(), pair.end());
  listValues(lines, v);
  lines.push_back(record({j, 0.0, kbk, kps, 6 * nch, nch}));
  v.clear();
  for (const auto& channel : channels) v.insert(v.end(), channel.begin(), channel.end());
  listValues(lines, v);
  const int perLevel = 6 * ((nch + 1 + 5) / 6);
  lines.push_back(record({0.0, 0.0, 0, static_cast<int>(levels.size()),
                          perLevel * static_cast<int>(levels.size()), static_cast<int>(levels.size())}));
  v.clear();
  for (const auto& level : levels) {
    v.insert(v.end(), level.begin(), level.end());
    v.resize(v.size() + static_cast<std::size_t>(perLevel) - level.size(), 0.0);
  }
  listValues(lines, v);
  for (const auto& background : backgrounds) lines.insert(lines.end(), background.begin(), background.end());
  return lines;
}

// The pairs: capture (MA 0, MT 102), the neutron's elastic (PNT 1, MT 2), fission (MT 18).
const std::vector<std::vector<double>> kPairs = {
    {0.0, 100.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0},
    {1.0, 100.0, 0.0, 0.0, 0.5, 0.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.0},
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 18.0, 0.0, 0.0}};

// The same levels in Reich-Moore (LRF 3: ER, J, GN, GG, GFA, GFB) and in R-Matrix Limited with
// capture eliminated and two fission channels: the two forms of one R-matrix give one set of
// cross sections, at the peaks, between them and below the bound level.
// 240 levels of one spin group with a neutron, a fission and an (n,alpha) channel (charges 2
// and 40, Q 3 MeV, l 2: far under its barrier): the far levels through the fitted R-matrix
// and the pair's functions through their fit against every level summed, over the range.
TEST(ResolvedResonances, RMatrixLimitedFarLevelsByTheirFitsGiveTheFullSum) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs.push_back({3.9726, 97.0, 2.0, 40.0, 0.0, 0.0, 3e6, 1.0, 0.0, 800.0, 0.0, 0.0});
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<std::vector<double>> levels;
  for (double e = -2.0; levels.size() < 240; e += 4.0 * unit(random) + 0.2)
    levels.push_back({e, 0.05 + 0.05 * unit(random), 0.02 * unit(random) * std::sqrt(std::fabs(e)),
                      0.2 * (unit(random) - 0.5), 1e-4 * (unit(random) - 0.5)});
  const RangeCrossSections range = rangeOf(read(rMatrixLimitedSection(
      pairs, {{1, 0, 0, 0, 0, 0}, {2, 0, 0.5, 0, 0.6, 0.6}, {3, 0, 0, 0, 0, 0}, {4, 2, 0, 0, 0.8, 0.8}},
      levels)));
  for (int n = 0; n < 2000; ++n) {
    const double at = 1e-5 * std::pow(1e3 / 1e-5, unit(random));
    const PartialCrossSections fitted = range.at(at), whole = range.summedWhole(at);
    ASSERT_NEAR(fitted.total, whole.total, 1e-7 * whole.total) << at;
    ASSERT_NEAR(fitted.elastic, whole.elastic, 1e-7 * whole.elastic) << at;
    ASSERT_NEAR(fitted.capture, whole.capture, 1e-6 * whole.capture) << at;
    ASSERT_NEAR(fitted.fission, whole.fission, 1e-6 * whole.fission) << at;
    ASSERT_GT(whole.otherOf(800), 0.0) << at;
    ASSERT_NEAR(fitted.otherOf(800), whole.otherOf(800), 1e-6 * whole.otherOf(800)) << at;
  }
}

// An inelastic pair (Q -500 eV, AWRI 100) opens at 500 (101 / 100) eV in the laboratory: the
// grid starts there, at zero, and the reaction rises from it.
TEST(ResolvedResonances, RMatrixLimitedGridStartsAPairAtItsThreshold) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs.push_back({1.0, 100.0, 0.0, 0.0, 0.5, 0.0, -500.0, 1.0, 0.0, 51.0, 0.0, 0.0});
  const RangeCrossSections range = rangeOf(read(rMatrixLimitedSection(
      pairs, {{1, 0, 0, 0, 0, 0}, {2, 0, 0.5, 0, 0.6, 0.6}, {4, 0, 0.5, 0, 0.6, 0.6}},
      {{700.0, 0.1, 2.0, 5.0}})));
  const std::vector<double> seeds = range.poleEnergies();
  EXPECT_NE(std::find(seeds.begin(), seeds.end(), 505.0), seeds.end());
  EXPECT_EQ(range.at(504.9).otherOf(51), 0.0);
  EXPECT_GT(range.at(505.1).otherOf(51), 0.0);
}

// Where the pair opens its s-wave reaction rises as sqrt(E - E_t), which a line from the
// threshold never meets: the grid bisects the first interval as far as it can. That is as far
// as a tape holds energies apart (a unit of the ninth digit, 1e-6 eV at 505 eV), not further
// (it had gone to 1e-9 of the energy, writing 505.000000 three times with three values). The
// two points about the range's end, a unit of the seventh digit apart, stay.
TEST(ResolvedResonances, RMatrixLimitedGridHoldsNoEnergiesATapeWritesAlike) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs.push_back({1.0, 100.0, 0.0, 0.0, 0.5, 0.0, -500.0, 1.0, 0.0, 51.0, 0.0, 0.0});
  const auto p = read(rMatrixLimitedSection(
      pairs, {{1, 0, 0, 0, 0, 0}, {2, 0, 0.5, 0, 0.6, 0.6}, {4, 0, 0.5, 0, 0.6, 0.6}},
      {{700.0, 0.1, 2.0, 5.0}}));
  const RangeCrossSections range = rangeOf(p);
  for (const double tolerance : {1e-3, 1e-5}) {
    physics::PointwiseOptions options;
    options.criteria.tolerance = tolerance;
    const auto made = physics::pointwise(
        {{1, flatBackground(0.0)}, {51, flatBackground(0.0)}, {102, flatBackground(0.0)}}, p, options);
    for (const int mt : {1, 51, 102}) {
      const Tab1Record& t = made.at(mt).table;
      ASSERT_GT(t.x.size(), 100u) << mt;
      for (std::size_t k = 0; k + 1 < t.x.size(); ++k)
        ASSERT_NE(endfRealField(t.x[k]), endfRealField(t.x[k + 1]))
            << "MT " << mt << " at " << t.x[k] << " and " << t.x[k + 1];
    }
    const Tab1Record& inelastic = made.at(51).table;
    const auto first = std::upper_bound(inelastic.x.begin(), inelastic.x.end(), 505.0);
    ASSERT_NE(first, inelastic.x.end());
    EXPECT_EQ(*first, 505.000001) << "the first energy above the threshold a tape holds";
    EXPECT_NEAR(inelastic.y[static_cast<std::size_t>(first - inelastic.x.begin())],
                range.at(505.000001).otherOf(51), 1e-12);
    const std::vector<double>& x = made.at(1).table.x;
    EXPECT_NE(std::find(x.begin(), x.end(), 999.999), x.end());
    EXPECT_NE(std::find(x.begin(), x.end(), 1000.001), x.end());
  }
}

TEST(ResolvedResonances, RMatrixLimitedIsReichMooreInItsOwnForm) {
  const std::vector<std::vector<double>> rm = {{-3.0, 0.5, 0.02, 0.05, 0.0, 0.0},
                                               {5.0, 0.5, 0.01, 0.05, 0.02, -0.01},
                                               {30.0, 0.5, 0.5, 0.04, 0.1, 0.05}};
  std::vector<std::vector<double>> levels;
  for (const auto& r : rm) levels.push_back({r[0], r[3], r[2], r[4], r[5]});  // ER GG GN GFA GFB
  const auto rml = read(rMatrixLimitedSection(
      kPairs, {{1, 0, 0, 0, 0, 0}, {2, 0, 0.5, 0, 0.6, 0.6}, {3, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}},
      levels));
  ASSERT_TRUE(rml.isotopes.at(0).ranges.at(0).supported);
  const RangeCrossSections reichMoore = rangeOf(read(resolvedSection(3, rm)));
  const RangeCrossSections limited = rangeOf(rml);
  for (const double e : {1e-3, 1.0, 4.9, 5.0, 5.02, 12.0, 29.9, 30.0, 31.0, 400.0}) {
    const PartialCrossSections a = reichMoore.at(e), b = limited.at(e);
    EXPECT_NEAR(b.total, a.total, 1e-9 * a.total) << e;
    EXPECT_NEAR(b.elastic, a.elastic, 1e-9 * a.total) << e;
    EXPECT_NEAR(b.fission, a.fission, 1e-9 * a.total) << e;
    EXPECT_NEAR(b.capture, a.capture, 1e-9 * a.total) << e;
  }
}

// KRM 4, the full R-matrix, keeps every channel: with no capture channel the collision matrix
// is unitary, and what the neutron does not scatter it fissions. A p-wave level with the shift factor (SHF 1) and
// its boundary condition B = S_1 at the level: at E_level the elastic peak of a single level,
// (pi / k^2) g |1 + exp(-2i phi_1)|^2 = (4 pi / k^2) g cos^2 phi_1 (g = 2 for J 3/2, spin 0).
TEST(ResolvedResonances, RMatrixLimitedWithEveryChannelKeptAndTheShift) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs[1][8] = 1.0;  // SHF
  const double e0 = 100.0, a = 0.6;
  const double k0 = physics::waveNumber(100.0, e0);
  const double boundary = physics::channel(1, k0 * a).shift;
  const auto p = read(rMatrixLimitedSection(pairs, {{2, 1, 0.5, boundary, a, a}}, {{e0, 0.1}}, 1.5, 4));
  ASSERT_TRUE(p.isotopes.at(0).ranges.at(0).supported);
  const RangeCrossSections limited = rangeOf(p);
  const PartialCrossSections peak = limited.at(e0);
  const double phi = physics::phaseShift(1, k0 * a);
  // (B written in seven digits moves the pole by some 1e-3 eV: 1e-4 of the peak.)
  EXPECT_NEAR(peak.elastic, 4 * M_PI / (k0 * k0) * 2 * std::cos(phi) * std::cos(phi), 5e-4 * peak.elastic);
  EXPECT_NEAR(peak.capture, 0.0, 1e-9 * peak.total);
  // Two neutron widths' worth away the peak has fallen to a fifth or less.
  EXPECT_LT(limited.at(e0 + 0.2).elastic, 0.25 * peak.elastic);

  const RangeCrossSections kept = rangeOf(read(rMatrixLimitedSection(
      pairs, {{2, 0, 0.5, 0, a, a}, {3, 0, 0, 0, 0, 0}}, {{10.0, 0.02, 0.3}}, 0.5, 4)));
  for (const double e : {1.0, 9.9, 10.0, 10.2, 50.0}) {
    const PartialCrossSections x = kept.at(e);
    EXPECT_NEAR(x.capture, 0.0, 1e-9 * x.total) << e;
    EXPECT_GT(x.fission, 0.0) << e;
  }
}

// A p-wave level with the shift factor (SHF 1) and B = 0 shows where E_level - E - S(E) gamma^2
// is zero: here 200 eV above E_level (S_1 near -1 at small rho), 0.02 eV wide. Made pointwise,
// the grid must find it there, not only at E_level.
TEST(ResolvedResonances, RMatrixLimitedLevelMovedByItsShiftIsOnTheGrid) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs[1][8] = 1.0;  // SHF
  const double e0 = 500.0, width = 0.01, a = 0.6;
  const auto p = read(rMatrixLimitedSection(pairs, {{2, 1, 0.5, 0, a, a}}, {{e0, width}}, 0.5, 4));
  const RangeCrossSections limited = rangeOf(p);
  const double gamma2 = width / (2 * physics::channel(1, physics::waveNumber(100.0, e0) * a).penetrability);
  double shown = e0;
  for (int round = 0; round < 20; ++round)
    shown = e0 - physics::channel(1, physics::waveNumber(100.0, shown) * a).shift * gamma2;
  ASSERT_GT(shown - e0, 150.0);
  const double peak = limited.at(shown).elastic;
  EXPECT_GT(peak, 10 * limited.at(shown - 0.1).elastic);
  // On a background of 10 b its wings are lost within a few eV: only a seed finds it.
  const auto made = physics::pointwise({{2, flatBackground(10.0)}}, p, physics::PointwiseOptions{});
  EXPECT_NEAR(tab1Value(made.at(2).table, shown), 10.0 + peak, 1e-2 * peak);
}

// An LRF 7 range's head has 0.0 where the other forms have SPI: the target's spin is the
// neutron pair's IB. Spin 3/2, J 2: g = 5/8, and the elastic peak of one s-wave level of a
// lone neutron channel (KRM 4) is (4 pi / k^2) g cos^2(k a).
TEST(ResolvedResonances, RMatrixLimitedTakesTheTargetSpinFromTheNeutronPair) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs[1][5] = 1.5;  // IB
  const double e0 = 100.0, a = 0.6;
  const auto p = read(rMatrixLimitedSection(pairs, {{2, 0, 2.0, 0, a, a}}, {{e0, 0.1}}, 2.0, 4));
  const double k = physics::waveNumber(100.0, e0);
  const double peak = 4 * M_PI / (k * k) * 5.0 / 8.0 * std::cos(k * a) * std::cos(k * a);
  EXPECT_NEAR(rangeOf(p).at(e0).elastic, peak, 1e-7 * peak);
}

// A channel has two radii: the hard-sphere phase at its effective radius APE, the
// penetrability (and so the width's reduced amplitude) at its true radius APT. One p-wave
// level of KRM 4 on a target of spin 0 (J 1/2, g 1), neutron only: U = exp(-2i phi)
// (1 + i P R) / (1 - i P R) with R = gamma^2 / (E_level - E), gamma^2 = Gamma / (2 P(E_level)),
// phi = rho_e - atan rho_e, P = rho_t^3 / (1 + rho_t^2), and elastic = (pi / k^2) |1 - U|^2.
TEST(ResolvedResonances, RMatrixLimitedTakesThePhaseAtApeAndThePenetrabilityAtApt) {
  const double e0 = 2e4, width = 40.0, ape = 0.9, apt = 0.5;
  const auto p = read(rMatrixLimitedSection(kPairs, {{2, 1, 0.5, 0, ape, apt}}, {{e0, width}}, 0.5, 4));
  ASSERT_TRUE(p.isotopes.at(0).ranges.at(0).supported);
  const RangeCrossSections limited = rangeOf(p);
  const auto penetrability = [&](double e) {
    const double rho = physics::waveNumber(100.0, e) * apt;
    return rho * rho * rho / (1 + rho * rho);
  };
  const double gamma2 = width / (2 * penetrability(e0));
  for (const double e : {10.0, 1e3, e0 - 50.0, e0 - 20.0, e0 + 5.0, e0 + 100.0, 9e4}) {
    const double k = physics::waveNumber(100.0, e), rho = k * ape;
    const double phi = rho - std::atan(rho);
    const std::complex<double> pr(0.0, penetrability(e) * gamma2 / (e0 - e));
    const std::complex<double> u = std::exp(std::complex<double>(0.0, -2 * phi)) * (1.0 + pr) / (1.0 - pr);
    const double elastic = M_PI / (k * k) * std::norm(1.0 - u);
    EXPECT_NEAR(limited.at(e).elastic, elastic, 1e-9 * elastic) << e;
    EXPECT_NEAR(limited.at(e).total, elastic, 1e-9 * elastic) << e;
  }
}

// A neutron channel that gives one radius only, APE or APT (the other 0), takes it for both:
// its levels are those of the channel with both radii equal (not, with P at a radius of 0,
// levels of no width that vanish).
TEST(ResolvedResonances, RMatrixLimitedChannelWithOneRadiusTakesItForBoth) {
  const auto rangeWith = [](double ape, double apt) {
    return rangeOf(read(rMatrixLimitedSection(kPairs, {{1, 0, 0, 0, 0, 0}, {2, 1, 0.5, 0, ape, apt}},
                                              {{-20.0, 0.05, 0.3}, {40.0, 0.04, 0.5}})));
  };
  const RangeCrossSections both = rangeWith(0.6, 0.6), effective = rangeWith(0.6, 0.0),
                           truth = rangeWith(0.0, 0.6);
  for (const double e : {1e-3, 1.0, 39.9, 40.0, 300.0}) {
    const PartialCrossSections x = both.at(e);
    for (const RangeCrossSections* one : {&effective, &truth}) {
      EXPECT_NEAR(one->at(e).elastic, x.elastic, 1e-12 * x.elastic) << e;
      EXPECT_NEAR(one->at(e).capture, x.capture, 1e-12 * x.capture) << e;
    }
  }
  EXPECT_GT(both.at(40.0).capture, 1.0);
}
// A proton pair (MT 103, charges 1 and 91, Q 1 MeV) beside the neutron's, KRM 4 (no capture):
// at the level, sigma(n,p) = (4 pi / k^2) g Gn Gp / G^2 whatever the Coulomb functions there
// (the widths are given at the level), and what the neutron does not scatter is (n,p).
TEST(ResolvedResonances, RMatrixLimitedWithAChargedParticlePair) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs[2] = {0.99862, 99.0, 1.0, 91.0, 0.5, 0.0, 1e6, 1.0, 0.0, 103.0, 1.0, 1.0};
  const double e0 = 5e4, gn = 2.0, gp = 0.5;
  auto lines = rMatrixLimitedSection(pairs, {{2, 0, 0.5, 0, 0.6, 0.6}, {3, 0, 0.5, 0, 0.6, 0.6}},
                                     {{e0, gn, gp}}, 0.5, 4);
  lines[2] = record({1e-5, 1e5, 1, 7, 0, 1});  // the range to 100 keV
  const auto p = read(lines);
  ASSERT_TRUE(p.isotopes.at(0).ranges.at(0).supported);
  const RangeCrossSections limited = rangeOf(p);
  const PartialCrossSections peak = limited.at(e0);
  const double k = physics::waveNumber(100.0, e0);
  const double g = 1.0;  // J 1/2 on spin 0
  EXPECT_NEAR(peak.otherOf(103), 4 * M_PI / (k * k) * g * gn * gp / ((gn + gp) * (gn + gp)),
              1e-6 * peak.otherOf(103));
  for (const double e : {1e3, e0 - 1.0, e0, e0 + 3.0, 2e5}) {
    const PartialCrossSections x = limited.at(e);
    EXPECT_NEAR(x.capture, 0.0, 1e-9 * x.total) << e;
    EXPECT_NEAR(x.total, x.elastic + x.otherOf(103), 1e-9 * x.total) << e;
  }
  // Made pointwise, MT 103 takes the resonance added to its MF 3.
  // Made pointwise, MT 103 takes the resonance added to its MF 3, and so do the sums that hold
  // it: disappearance (MT 101) and absorption (MT 27).
  const auto made = physics::pointwise({{2, flatBackground(0.0)},
                                        {27, flatBackground(0.0)},
                                        {101, flatBackground(0.0)},
                                        {103, flatBackground(0.0)}},
                                       p, physics::PointwiseOptions{});
  for (const int mt : {27, 101, 103})
    EXPECT_NEAR(tab1Value(made.at(mt).table, e0), peak.otherOf(103), 1e-3 * peak.otherOf(103))
        << mt;

  // Where the pair names the level's reaction (MT 600, the ground-state proton), MF 3's sum
  // MT 103 takes it too, and the nonelastic MT 3 as well.
  pairs[2][9] = 600.0;
  auto levelLines = rMatrixLimitedSection(pairs, {{2, 0, 0.5, 0, 0.6, 0.6}, {3, 0, 0.5, 0, 0.6, 0.6}},
                                          {{e0, gn, gp}}, 0.5, 4);
  levelLines[2] = record({1e-5, 1e5, 1, 7, 0, 1});
  const auto level = read(levelLines);
  const auto sums = physics::pointwise(
      {{3, flatBackground(0.0)}, {103, flatBackground(0.0)}, {600, flatBackground(0.0)}}, level,
      physics::PointwiseOptions{});
  for (const int mt : {3, 103, 600})
    EXPECT_NEAR(tab1Value(sums.at(mt).table, e0), peak.otherOf(103), 1e-3 * peak.otherOf(103)) << mt;
}

// A bound level (-2 keV) of the neutron and proton pairs (Q 1 MeV), KRM 4, shift flags 0: its
// proton width is given at the level's own energy in the proton channel, E_level E_cm/E + Q
// (as the neutron's is at |E_level|), and with one level of two channels
// sigma(n,p) = (pi / k^2) g 4 Pn Pp gn^2 gp^2 / ((E_level - E)^2 + (Pn gn^2 + Pp gp^2)^2),
// gamma^2 = Gamma / (2 P at the level).
TEST(ResolvedResonances, RMatrixLimitedBoundLevelOfAChargedParticlePair) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs[2] = {0.99862, 99.0, 1.0, 91.0, 0.5, 0.0, 1e6, 1.0, 0.0, 103.0, 1.0, 1.0};
  const double e0 = -2e3, gn = 5.0, gp = 50.0, a = 0.6;
  const auto p = read(rMatrixLimitedSection(pairs, {{2, 0, 0.5, 0, a, a}, {3, 0, 0.5, 0, a, a}}, {{e0, gn, gp}}, 0.5, 4));
  ASSERT_TRUE(p.isotopes.at(0).ranges.at(0).supported);
  const RangeCrossSections limited = rangeOf(p);
  const double centreOfMass = 100.0 / 101.0, mu = 0.99862 * 99.0 / (0.99862 + 99.0);
  const auto protonPenetrability = [&](double energy) {  // at the proton's E_cm + Q
    const double k = physics::pairWaveNumber(mu, energy);
    return physics::coulombChannel(0, physics::sommerfeldParameter(1, 91, mu, energy), k * a).penetrability;
  };
  const double gn2 = gn / (2 * physics::waveNumber(100.0, -e0) * a);
  const double gp2 = gp / (2 * protonPenetrability(e0 * centreOfMass + 1e6));
  for (const double e : {1e-2, 10.0, 1e3, 5e3}) {
    const double k = physics::waveNumber(100.0, e);
    const double pn = k * a, pp = protonPenetrability(e * centreOfMass + 1e6);
    const double width = pn * gn2 + pp * gp2;
    const double np = M_PI / (k * k) * 4 * pn * pp * gn2 * gp2 / ((e0 - e) * (e0 - e) + width * width);
    EXPECT_NEAR(limited.at(e).otherOf(103), np, 1e-9 * np) << e;
  }
}

// A level (2 keV) open to an inelastic pair (MT 51: the target's level at 500 eV, a p-wave
// channel) beside the neutron's s-wave one and capture (KRM 3, spin 0, g 1). The inelastic
// neutron has its own wave number, k' = sqrt(2 m_n mu (E E_cm/E + Q)) / hbar with mu = 100 / 101,
// so that its width is Gi P1(k' a) / P1(k'_0 a), P1 = rho^3 / (1 + rho^2), from the given width
// at the level; the neutron's is Gn k / k_0. With one level the collision matrix gives
// Breit-Wigner's forms in these partial widths: sigma(n,n') = (pi / k^2) Gn Gi / D, capture the
// same with Gg, elastic (pi / k^2) |1 - U_nn|^2, U_nn = exp(-2i k a)(1 + i Gn / (E0 - E - iG/2)),
// D = (E0 - E)^2 + G^2 / 4, G = Gn + Gi + Gg. Below the threshold 500 (101 / 100) eV the pair is closed.
TEST(ResolvedResonances, RMatrixLimitedLevelInAnOpenInelasticPair) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs.push_back({1.0, 100.0, 0.0, 0.0, 0.5, 0.0, -500.0, 1.0, 0.0, 51.0, 0.0, 0.0});
  const double e0 = 2e3, gg = 0.5, gn0 = 2.0, gi0 = 1.5, a = 0.6, q = -500.0;
  auto lines = rMatrixLimitedSection(
      pairs, {{1, 0, 0, 0, 0, 0}, {2, 0, 0.5, 0, a, a}, {4, 1, 0.5, 0, a, a}}, {{e0, gg, gn0, gi0}});
  lines[2] = record({1e-5, 1e4, 1, 7, 0, 1});  // the range to 10 keV
  const auto p = read(lines);
  ASSERT_TRUE(p.isotopes.at(0).ranges.at(0).supported);
  const RangeCrossSections limited = rangeOf(p);
  const double mu = 100.0 / 101.0;
  const auto inelasticWidth = [&](double e) {  // Gi at incident energy e
    const auto pOne = [&](double energy) {
      const double rho = physics::pairWaveNumber(mu, energy * 100.0 / 101.0 + q) * a;
      return rho * rho * rho / (1 + rho * rho);
    };
    return gi0 * pOne(e) / pOne(e0);
  };
  for (const double e : {600.0, 1e3, 1990.0, e0, 2000.7, 5e3}) {
    const double k = physics::waveNumber(100.0, e);
    const double gn = gn0 * std::sqrt(e / e0), gi = inelasticWidth(e), g = gn + gi + gg;
    const double d = (e0 - e) * (e0 - e) + g * g / 4, unit = M_PI / (k * k);
    const std::complex<double> i(0.0, 1.0);
    const std::complex<double> unn = std::exp(-2.0 * i * k * a) * (1.0 + i * gn / (e0 - e - i * (g / 2)));
    const PartialCrossSections x = limited.at(e);
    EXPECT_NEAR(x.otherOf(51), unit * gn * gi / d, 1e-9 * unit * gn * gi / d) << e;
    EXPECT_NEAR(x.capture, unit * gn * gg / d, 1e-9 * unit * gn * gg / d) << e;
    // (At E0 itself the pole is taken a hair away, which the interference term feels at 1e-8.)
    EXPECT_NEAR(x.elastic, unit * std::norm(1.0 - unn), 1e-7 * x.elastic) << e;
    EXPECT_NEAR(x.total, x.elastic + x.capture + x.otherOf(51), 1e-9 * x.total) << e;
  }
  // At the level: (4 pi / k^2) Gn Gi / G^2, the given widths.
  const double k0 = physics::waveNumber(100.0, e0);
  EXPECT_NEAR(limited.at(e0).otherOf(51), 4 * M_PI / (k0 * k0) * gn0 * gi0 / ((gn0 + gi0 + gg) * (gn0 + gi0 + gg)),
              1e-9 * limited.at(e0).otherOf(51));
  // Closed below 505 eV: the level there is the neutron's and capture's alone.
  const double below = 504.0, kb = physics::waveNumber(100.0, below), gnb = gn0 * std::sqrt(below / e0);
  const PartialCrossSections closed = limited.at(below);
  EXPECT_EQ(closed.otherOf(51), 0.0);
  const double db = (e0 - below) * (e0 - below) + (gnb + gg) * (gnb + gg) / 4;
  EXPECT_NEAR(closed.capture, M_PI / (kb * kb) * gnb * gg / db, 1e-9 * closed.capture);
}

// A channel's background R-matrix is added to R: with one s-wave level (500 eV, 1 eV wide)
// of a lone neutron channel (KRM 4, spin 0, g 1), R = gamma^2 / (E_level - E) + R_bk(E) and
// U = exp(-2i k a) (1 + i P R) / (1 - i P R); total (2 pi / k^2)(1 - Re U), elastic
// (pi / k^2) |1 - U|^2, and what an imaginary part takes out is capture. Each LBK's form by
// hand: 1 tables of its real and imaginary parts, 2 SAMMY's logarithmic form, 3 Froehner's.
TEST(ResolvedResonances, RMatrixLimitedBackgroundRMatrixOfEachForm) {
  const double e0 = 500.0, width = 1.0, a = 0.6, ed = -5000.0, eu = 6000.0;
  const auto table = [](double from, double to) {  // lin-lin from 1e-5 to 1e3 eV
    std::vector<std::string> lines = {record({0.0, 0.0, 0, 0, 1, 2}), record({2, 2})};
    listValues(lines, {1e-5, from, 1e3, to});
    return lines;
  };
  std::vector<std::string> tabulated = {record({0.0, 0.0, 1, 1, 0, 0})};
  for (const auto& part : {table(0.1, 0.3), table(0.0, 0.02)}) tabulated.insert(tabulated.end(), part.begin(), part.end());
  std::vector<std::string> sammy = {record({0.0, 0.0, 1, 2, 0, 0}), record({ed, eu, 0, 0, 5, 0})};
  listValues(sammy, {0.1, 1e-5, 1e-9, 0.05, 1e-5});
  std::vector<std::string> froehner = {record({0.0, 0.0, 1, 3, 0, 0}), record({ed, eu, 0, 0, 3, 0})};
  listValues(froehner, {0.05, 0.02, 200.0});
  struct Form {
    const char* name;
    std::vector<std::string> records;
    std::complex<double> (*at)(double);
  };
  const Form forms[] = {
      {"LBK 1", tabulated,
       [](double e) { return std::complex<double>(0.1 + 0.2 * (e - 1e-5) / (1e3 - 1e-5), 0.02 * (e - 1e-5) / (1e3 - 1e-5)); }},
      {"LBK 2", sammy,
       [](double e) {
         return std::complex<double>(0.1 - 1e-5 * (6000.0 + 5000.0) + (1e-5 + 1e-9 * e) * e -
                                         (0.05 + 1e-5 * e) * std::log((6000.0 - e) / (e + 5000.0)),
                                     0.0);
       }},
      {"LBK 3", froehner, [](double e) {
         const double x = (2 * e - 1000.0) / 11000.0;
         return std::complex<double>(0.05 + 2 * 0.02 * std::atanh(x), 200.0 / (11000.0 * (1 - x * x)));
       }}};
  for (const Form& form : forms) {
    const auto p = read(rMatrixLimitedSection(kPairs, {{2, 0, 0.5, 0, a, a}}, {{e0, width}}, 0.5, 4, 0, {form.records}));
    ASSERT_TRUE(p.isotopes.at(0).ranges.at(0).supported) << form.name;
    const RangeCrossSections limited = rangeOf(p);
    const double gamma2 = width / (2 * physics::waveNumber(100.0, e0) * a);
    for (const double e : {1.0, 100.0, 499.0, 500.3, 800.0}) {
      const double k = physics::waveNumber(100.0, e), pn = k * a;
      const std::complex<double> r = gamma2 / (e0 - e) + form.at(e);
      const std::complex<double> i(0.0, 1.0);
      const std::complex<double> u = std::exp(-2.0 * i * pn) * (1.0 + i * pn * r) / (1.0 - i * pn * r);
      const double total = 2 * M_PI / (k * k) * (1 - u.real()), elastic = M_PI / (k * k) * std::norm(1.0 - u);
      const PartialCrossSections x = limited.at(e);
      EXPECT_NEAR(x.total, total, 1e-9 * total) << form.name << " at " << e;
      EXPECT_NEAR(x.elastic, elastic, 1e-9 * total) << form.name << " at " << e;
      EXPECT_NEAR(x.capture, total - elastic, 1e-9 * total) << form.name << " at " << e;
    }
  }
}

// A Reich-Moore group (KRM 3) whose levels give no capture width has no capture: at low
// energies, where pi / k^2 is 10^8 b, the rounding of total less elastic is not read as one
// (the grid would chase it without end).
// Capture is the flux the neutron channel loses, 1 - |U|^2 = 4 P Im R / |1 - i P R|^2 for one
// channel: at thermal energies that is 1e-11 of the unitary limit pi / k^2, which a difference
// of the total and the elastic would give to some 1e-5 of itself. One s-wave level (AWRI 100,
// radius 0.6, GG 0.05 eV, GN 0.01 eV at 5 eV), against the formula in long double.
TEST(ResolvedResonances, RMatrixLimitedCaptureKeepsItsDigitsAtThermalEnergies) {
  const RangeCrossSections range = rangeOf(
      read(rMatrixLimitedSection(kPairs, {{1, 0, 0, 0, 0, 0}, {2, 0, 0.5, 0, 0.6, 0.6}}, {{5.0, 0.05, 0.01}})));
  using Long = long double;
  const Long gamma2 = 0.01L / (2 * physics::waveNumber(100.0, 5.0) * 0.6L);
  for (const double e : {1e-5, 1e-3, 0.0253, 1.0}) {
    const Long k = physics::waveNumber(100.0, e), p = k * 0.6L, d = 5.0L - e, h = 0.025L;
    const Long re = gamma2 * d / (d * d + h * h), im = gamma2 * h / (d * d + h * h);
    const Long size = (1 + p * im) * (1 + p * im) + p * re * p * re;
    const double capture = static_cast<double>(3.14159265358979323846264L / (k * k) * 4 * p * im / size);
    EXPECT_NEAR(range.at(e).capture, capture, 1e-11 * capture) << e;
  }
}

// A group with a shift (an inelastic pair of SHF 1: Q -200 keV, a p-wave channel, B -1) is
// solved in general, not by the symmetric form. One level at 500 keV (GG 1 eV, GN 1 keV, GI
// 500 eV; AWRI 100, spin 0, g 1): at thermal energies the pair is closed (it opens at 202 keV),
// and capture is the single level's, (pi / k^2) Gn(E) Gg / ((E0 - E)^2 + (Gn(E) + Gg)^2 / 4)
// with Gn(E) = Gn k / k0, some 1e-14 of pi / k^2. As what the total leaves it was rounding
// (a few % of itself at 1e-5 eV), and the grid, chasing it, refused the tape at 1e-5.
TEST(ResolvedResonances, RMatrixLimitedCaptureOfAGroupWithAShiftKeepsItsDigits) {
  std::vector<std::vector<double>> pairs = kPairs;
  pairs.push_back({1.0, 100.0, 0.0, 0.0, 0.5, 0.5, -2e5, 1.0, 1.0, 51.0, 0.0, 0.0});
  const double e0 = 5e5, gg = 1.0, gn0 = 1e3, a = 0.6;
  auto lines = rMatrixLimitedSection(
      pairs, {{1, 0, 0, 0, 0, 0}, {2, 0, 0.5, 0, a, a}, {4, 1, 0.5, -1.0, a, a}}, {{e0, gg, gn0, 500.0}});
  lines[2] = record({1e-5, 1e6, 1, 7, 0, 1});  // the range to 1 MeV
  const auto p = read(lines);
  const RangeCrossSections limited = rangeOf(p);
  const double k0 = physics::waveNumber(100.0, e0);
  for (const double e : {1e-5, 0.0129, 1.0}) {
    const double k = physics::waveNumber(100.0, e), gn = gn0 * k / k0;
    const double capture = M_PI / (k * k) * gn * gg / ((e0 - e) * (e0 - e) + (gn + gg) * (gn + gg) / 4);
    const PartialCrossSections x = limited.at(e);
    EXPECT_EQ(x.otherOf(51), 0.0) << e;
    EXPECT_NEAR(x.capture, capture, 1e-9 * capture) << e;
    EXPECT_NEAR(limited.summedWhole(e).capture, capture, 1e-9 * capture) << e;
  }
  physics::PointwiseOptions options;
  options.criteria.tolerance = 1e-5;
  options.mostPoints = 100000;
  const auto made = physics::pointwise({{2, flatBackground(0.0)}, {51, flatBackground(0.0)},
                                        {102, flatBackground(0.0)}}, p, options);
  ASSERT_TRUE(made.at(102).error.empty()) << made.at(102).error;
  EXPECT_NEAR(tab1Value(made.at(102).table, 1e-5), limited.at(1e-5).capture, 1e-9 * limited.at(1e-5).capture);
}

// With every channel kept (KRM 4) capture is the photon channel's share and, where a
// background R-matrix absorbs, the flux lost besides: the same whether the group is solved as
// the symmetric Q of a group without shifts or by the pivoted solution a shift flag asks for
// (an s-wave channel's shift is 0, so SHF 1 changes nothing else).
TEST(ResolvedResonances, RMatrixLimitedKeptPhotonChannelAndAnAbsorbingBackground) {
  std::vector<std::string> froehner = {record({0.0, 0.0, 2, 3, 0, 0}), record({-5000.0, 6000.0, 0, 0, 3, 0})};
  listValues(froehner, {0.05, 0.02, 200.0});
  std::vector<std::vector<double>> shifted = kPairs;
  shifted[1][8] = 1.0;  // SHF
  const auto range = [&](const std::vector<std::vector<double>>& pairs) {
    return rangeOf(read(rMatrixLimitedSection(pairs, {{1, 0, 0, 0, 0, 0}, {2, 0, 0.5, 0, 0.6, 0.6}},
                                              {{20.0, 0.04, 0.5}, {300.0, 0.05, 2.0}}, 0.5, 4, 0,
                                              {froehner})));
  };
  const RangeCrossSections symmetric = range(kPairs), pivoted = range(shifted);
  for (const double e : {1e-3, 1.0, 19.9, 20.0, 150.0, 300.0, 900.0}) {
    const PartialCrossSections a = symmetric.at(e), b = pivoted.at(e);
    EXPECT_GT(a.capture, 0.0) << e;
    EXPECT_NEAR(a.capture, b.capture, 1e-9 * b.capture) << e;
    EXPECT_NEAR(a.elastic, b.elastic, 1e-9 * b.elastic) << e;
    EXPECT_NEAR(a.total, b.total, 1e-9 * b.total) << e;
  }
}

TEST(ResolvedResonances, RMatrixLimitedWithoutCaptureWidthsCapturesNothing) {
  const auto p = read(rMatrixLimitedSection(kPairs, {{2, 0, 0.5, 0, 0.6, 0.6}}, {{5.0, 0.01}}));
  for (const double e : {1e-5, 0.01, 5.0}) EXPECT_EQ(rangeOf(p).at(e).capture, 0.0) << e;
  const auto made = physics::pointwise({{2, flatBackground(0.0)}, {102, flatBackground(0.0)}}, p,
                                       physics::PointwiseOptions{});
  EXPECT_TRUE(made.at(102).error.empty()) << made.at(102).error;
}

TEST(Pointwise, ARangeInAFormalismNotEvaluatedIsANoteAndMf3Alone) {
  // R-Matrix Limited with background phase shifts (KPS 1), or in the multilevel Breit-Wigner
  // approximation (KRM 2), which are not evaluated here.
  struct Case {
    int krm, kps;
    const char* why;
  };
  for (const Case& c : {Case{3, 1, "background phase shifts (KPS)"},
                        Case{2, 0, "KRM 2 (only 3, Reich-Moore, and 4, the full R-matrix, are evaluated)"}}) {
    const auto lines = rMatrixLimitedSection(kPairs, {{2, 0, 0.5, 0, 0.6, 0.6}}, {{5.0, 0.01}}, 0.5, c.krm, c.kps);
    const physics::Pointwise result = physics::pointwise(flatBackground(3.0), read(lines), 1, 1e-3);
    EXPECT_EQ(result.notes, std::vector<std::string>{std::string("from 1e-05 to 1000 eV: R-Matrix Limited "
                                                                 "parameters with ") +
                                                     c.why + " are not evaluated here; MF 3 alone"});
    EXPECT_EQ(tab1Value(result.table, 10.0), 3.0);
  }
}

}  // namespace
}  // namespace xslibgen::test

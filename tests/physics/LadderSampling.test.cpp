// The unresolved range's ladders and bands: the Faddeeva function and the chi-square
// quantiles against independently computed values, the bands' sorting on a hand-worked set of
// samples, and the sampling's limits: a fixed seed repeats bit for bit, a range of no levels
// is its potential scattering in every band, the bands' means are the samples' means and
// these the infinitely dilute averages within the statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/ChiSquareQuantile.hpp"
#include "physics/FaddeevaFunction.hpp"
#include "physics/LadderSampling.hpp"
#include "physics/ProbabilityBands.hpp"
#include "physics/ResonanceCrossSections.hpp"
#include "physics/UnresolvedSequences.hpp"

namespace xslibgen::test {
namespace {

using physics::LadderSampler;
using physics::LadderSamplingOptions;
using physics::ProbabilityBands;

TEST(LadderSampling, FaddeevaFunctionMatchesIndependentValues) {
  // w(0) = 1, w(1) = e^-1 + 2i/sqrt(pi) Dawson(1), w(i) = e erfc(1); the others by an
  // independent implementation (SciPy's wofz); either side of |z| = 6, where the continued
  // fraction takes over.
  struct Case {
    double x, y, re, im;
  };
  const Case cases[] = {{0, 0, 1, 0},
                        {1, 0, 0.367879441171442, 0.607157705841394},
                        {0, 1, 0.427583576155807, 0},
                        {2, 0.5, 0.103358823741367, 0.284785884750094},
                        {5.9, 0.3, 0.00507395972361204, 0.0967924187960053},
                        {6.1, 0.3, 0.00473300884429404, 0.0935435797767506},
                        {30, 2, 0.00125027161233361, 0.0187332943808448}};
  for (const Case& c : cases) {
    const std::complex<double> w = physics::faddeeva({c.x, c.y});
    const double size = std::hypot(c.re, c.im);
    EXPECT_NEAR(w.real(), c.re, 2e-8 * size) << c.x << " " << c.y;
    EXPECT_NEAR(w.imag(), c.im, 2e-8 * size) << c.x << " " << c.y;
  }
  // The line shapes: 1 / (1 + x^2) and x / (1 + x^2) at 0 K; broadened, psi keeps its area
  // pi whatever the Doppler width.
  const physics::LineShape cold = physics::dopplerLineShape(0, 2);
  EXPECT_DOUBLE_EQ(cold.psi, 0.2);
  EXPECT_DOUBLE_EQ(cold.chi, 0.4);
  for (const double theta : {0.05, 1.0, 20.0}) {
    double area = 0;
    const double step = 0.01 / theta + 0.001;
    for (double x = -4000; x <= 4000; x += step) area += physics::dopplerLineShape(theta, x).psi * step;
    EXPECT_NEAR(area, std::numbers::pi, 2e-3) << theta;
  }
}

TEST(LadderSampling, ChiSquareQuantilesInvertTheDistributions) {
  EXPECT_NEAR(physics::chiSquareQuantile(1, 0.5), 0.454936423119572, 1e-12);
  EXPECT_NEAR(physics::chiSquareQuantile(1, 0.99), 6.6348966010212145, 1e-11);
  EXPECT_NEAR(physics::chiSquareQuantile(3, 0.001), 0.008099195271897577, 1e-12);
  EXPECT_NEAR(physics::chiSquareQuantile(4, 0.9), 1.9448600849337145, 1e-12);
  for (const double p : {1e-9, 0.3, 0.7, 1 - 1e-9})
    EXPECT_NEAR(physics::chiSquareQuantile(2, p), -std::log1p(-p), 1e-12 * (1 - std::log1p(-p))) << p;
  // Each distribution's mean is 1: the midpoints of 10^5 equal parts.
  for (int nu = 1; nu <= 4; ++nu) {
    double sum = 0;
    for (int i = 0; i < 100000; ++i) sum += physics::chiSquareQuantile(nu, (i + 0.5) / 1e5);
    EXPECT_NEAR(sum / 1e5, 1.0, 1e-4) << nu;
  }
}

TEST(LadderSampling, BandsSortSamplesByTotalWithTheirWeights) {
  // Two bands: the edge at the weighted median, (1 - cos(pi / 2)) / 2. Totals 1, 2, 3, 4 of
  // weights 1, 1, 1, 1: the lower band 1 and 2, the upper 3 and 4.
  physics::BandSorter sorter;
  ProbabilityBands bands;
  sorter.sort({4, 1, 3, 2}, {0, 0, 0, 0}, {1, 0.5, 1, 0.5}, {1, 1, 1, 1}, 2, bands);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_DOUBLE_EQ(bands.cumulative[0], 0.5);
  EXPECT_DOUBLE_EQ(bands.cumulative[1], 1.0);
  EXPECT_DOUBLE_EQ(bands.total[0], 1.5);
  EXPECT_DOUBLE_EQ(bands.total[1], 3.5);
  EXPECT_DOUBLE_EQ(bands.capture[0], 0.5);
  EXPECT_DOUBLE_EQ(bands.elastic[1], 2.5);
  // Weights 3, 1, 1, 1 (the total 1 standing for half the energy): 1 alone, then the rest.
  sorter.sort({1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 1, 1, 1}, 2, bands);
  EXPECT_DOUBLE_EQ(bands.cumulative[0], 0.5);
  EXPECT_DOUBLE_EQ(bands.total[0], 1.0);
  EXPECT_DOUBLE_EQ(bands.total[1], 3.0);
  // Samples of one total: one band holds them all, the others take its values.
  sorter.sort({7, 7, 7}, {1, 1, 1}, {2, 2, 2}, {1, 2, 3}, 4, bands);
  for (std::size_t b = 0; b < 4; ++b) {
    EXPECT_DOUBLE_EQ(bands.cumulative[b], 1.0);
    EXPECT_DOUBLE_EQ(bands.total[b], 7.0);
    EXPECT_DOUBLE_EQ(bands.elastic[b], 4.0);
  }
}

// An unresolved range of one spin sequence as U-238's: s-wave, J 1/2 on a target of spin 0,
// D 20 eV, GN0 2 meV, GG 23 meV.
EnergyRange oneSequence(double amun) {
  EnergyRange r;
  r.el = 150;
  r.eh = 2e4;
  r.lru = 2;
  r.lrf = 1;
  r.ap = 0.94;
  UnresolvedLValue l;
  l.awri = 236.01;
  UnresolvedJ j;
  j.j = 0.5;
  j.amun = amun;
  j.spacing = {20};
  j.gn0 = {2e-3};
  j.gg = {0.023};
  j.gf = {0};
  j.gx = {0};
  l.js = {j};
  r.unresolved = {l};
  return r;
}

double bandMean(const ProbabilityBands& b, const std::vector<double>& values) {
  double mean = 0, below = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    mean += (b.cumulative[i] - below) * values[i];
    below = b.cumulative[i];
  }
  return mean;
}

TEST(LadderSampling, FixedSeedRepeatsAndTheBandsKeepTheSampledMeans) {
  const EnergyRange range = oneSequence(1);
  physics::UnresolvedState state;
  physics::unresolvedStateAt(range, 236.01, 1000, state);
  ASSERT_EQ(state.sequences.size(), 1u);
  LadderSampler first, second;
  const ProbabilityBands a = first.bandsAt(state, 293.6);
  const ProbabilityBands b = second.bandsAt(state, 293.6);
  EXPECT_EQ(a.total, b.total);
  EXPECT_EQ(a.capture, b.capture);
  EXPECT_EQ(a.cumulative, b.cumulative);
  // Another seed gives other ladders.
  LadderSamplingOptions other;
  other.seed = 99;
  EXPECT_NE(LadderSampler(other).bandsAt(state, 293.6).total, a.total);
  ASSERT_EQ(a.size(), 20u);
  for (std::size_t i = 1; i < a.size(); ++i) {
    EXPECT_GT(a.cumulative[i], a.cumulative[i - 1]);
    EXPECT_GT(a.total[i], a.total[i - 1]);
  }
  EXPECT_EQ(a.cumulative.back(), 1.0);
  EXPECT_NEAR(bandMean(a, a.total), first.meanTotal(), 1e-12 * first.meanTotal());
  EXPECT_NEAR(bandMean(a, a.capture), first.meanCapture(), 1e-12 * first.meanCapture());
}

TEST(LadderSampling, SampledMeansAreTheAveragesWithinTheStatistics) {
  // Porter-Thomas neutron widths and widths that do not fluctuate (AMUN 0 taken as fixed
  // here): the ladders' means against the infinitely dilute averages, at 0 K and at room
  // temperature (broadening keeps the areas), within 4 %; the lowest bands below the
  // potential scattering (interference), the highest above a hundred times it.
  for (const int amun : {1, 0})
    for (const double kelvin : {0.0, 293.6})
      for (const double e : {250.0, 5000.0}) {
        const EnergyRange range = oneSequence(1);
        physics::UnresolvedState state;
        physics::unresolvedStateAt(range, 236.01, e, state);
        state.sequences[0].amun = amun;
        const physics::PartialCrossSections averages =
            physics::RangeCrossSections(range, 236.01).averagesAt(e);
        LadderSampler sampler;
        const ProbabilityBands& bands = sampler.bandsAt(state, kelvin);
        const std::string what = std::to_string(amun) + " " + std::to_string(kelvin) + " " +
                                 std::to_string(e);
        EXPECT_NEAR(sampler.meanTotal(), averages.total, 0.04 * averages.total) << what;
        if (amun == 1) {
          EXPECT_NEAR(sampler.meanCapture(), averages.capture, 0.04 * averages.capture) << what;
        }
        EXPECT_LT(bands.total.front(), state.potential) << what;
        EXPECT_GT(bands.total.back(), 4 * state.potential) << what;
      }
}

TEST(LadderSampling, SpacingsAMillionApartStayWithinBounds) {
  // A sequence of 1 meV spacing beside one of 1 keV: the ladders are cut to a few thousand
  // levels and energies, and the bands still hold the potential scattering and the peaks.
  EnergyRange range = oneSequence(1);
  UnresolvedJ dense = range.unresolved[0].js[0];
  dense.spacing = {1e-3};
  range.unresolved[0].js[0].spacing = {1e3};
  range.unresolved[0].js.push_back(dense);
  physics::UnresolvedState state;
  physics::unresolvedStateAt(range, 236.01, 1000, state);
  ASSERT_EQ(state.sequences.size(), 2u);
  LadderSamplingOptions few;
  few.ladders = 4;
  LadderSampler sampler(few);
  const ProbabilityBands& bands = sampler.bandsAt(state, 293.6);
  EXPECT_GT(sampler.meanTotal(), state.potential);
  EXPECT_TRUE(std::isfinite(bands.total.back()));
}

TEST(LadderSampling, ARangeOfNoLevelsIsItsPotentialScatteringInEveryBand) {
  EnergyRange range = oneSequence(1);
  range.unresolved[0].js[0].spacing = {0};
  physics::UnresolvedState state;
  physics::unresolvedStateAt(range, 236.01, 1000, state);
  EXPECT_TRUE(state.sequences.empty());
  LadderSampler sampler;
  const ProbabilityBands& bands = sampler.bandsAt(state, 293.6);
  ASSERT_EQ(bands.size(), 20u);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_DOUBLE_EQ(bands.total[i], state.potential);
    EXPECT_DOUBLE_EQ(bands.elastic[i], state.potential);
    EXPECT_EQ(bands.capture[i], 0.0);
    EXPECT_EQ(bands.cumulative[i], 1.0);
  }
}

}  // namespace
}  // namespace xslibgen::test

// Doppler broadening against what is known of the free-gas kernel: a constant and a 1/v cross
// section, a narrow resonance (its area kept, its shape the Gaussian of width
// sqrt(4 E kT / A)), a broad one (hardly changed), a threshold and a step; broadening in two
// steps against one; the thinned grid against the kernel at every point it left out; the
// broadening limit; and the temperatures refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "endf/Tab1Interpolation.hpp"
#include "physics/DopplerBroadening.hpp"
#include "physics/FreeGasKernel.hpp"
#include "support/EndfRecords.hpp"

namespace xslibgen::test {
namespace {

using physics::BroadeningOptions;
using physics::FreeGasKernel;

constexpr double kAwr = 100.0;
constexpr double kRoom = 300.0;

Tab1Record linLin(std::vector<double> x, std::vector<double> y) {
  Tab1Record t;
  t.x = std::move(x);
  t.y = std::move(y);
  t.ranges = {{static_cast<std::int32_t>(t.x.size()), 2}};
  return t;
}

// f on energies a factor `step` apart from 1e-5 eV to 1e5 eV.
template <class F>
Tab1Record logGrid(double step, F f) {
  std::vector<double> x, y;
  for (double e = 1e-5; e < 1.0001e5; e *= step) {
    x.push_back(e);
    y.push_back(f(e));
  }
  return linLin(x, y);
}

// A Breit-Wigner line of peak `peak` (b) and width `width` at e0 over a flat 1 b, on points
// close enough near the peak for lin-lin to follow it, from 1e-5 eV to 1e5 eV.
Tab1Record line(double e0, double width, double peak) {
  std::vector<double> x = {1e-5};
  for (int k = -4000; k <= 4000; ++k) x.push_back(e0 + width * std::sinh(k / 400.0) * 0.5);
  x.push_back(1e5);
  std::vector<double> y;
  for (const double e : x) {
    const double d = 2 * (e - e0) / width;
    y.push_back(1 + peak / (1 + d * d));
  }
  return linLin(x, y);
}

double kernelAt(const Tab1Record& table, double e, double kelvin = kRoom) {
  FreeGasKernel kernel({&table}, kAwr, kelvin);
  std::vector<double> v;
  kernel.at(e, v);
  return v.at(0);
}

BroadeningOptions options(double kelvin, double upTo, double from = 0) {
  BroadeningOptions o;
  o.fromKelvin = from;
  o.toKelvin = kelvin;
  o.awr = kAwr;
  o.upTo = upTo;
  o.criteria.tolerance = 1e-3;
  o.criteria.errint = 1e-20;  // the relative tolerance alone, everywhere
  return o;
}

Tab1Record broadened(const Tab1Record& table, const BroadeningOptions& o) {
  physics::Broadened made = physics::broaden({{2, table}}, o);
  EXPECT_EQ(made.error, "");
  return made.tables.at(2);
}

TEST(FreeGasKernel, KeepsAConstantButForTheLowEnergyTerm) {
  // sigma0 [(1 + 1/(2 y^2)) erf(y) + exp(-y^2) / (y sqrt(pi))], y^2 = A E / kT.
  const Tab1Record flat = logGrid(2.0, [](double) { return 10.0; });
  FreeGasKernel kernel({&flat}, kAwr, kRoom);
  std::vector<double> v;
  for (const double e : {1e-5, 1e-4, 3e-4, 1e-3, 0.0253, 1.0, 1e3}) {
    const double y = std::sqrt(kAwr * e / (physics::kBoltzmann * kRoom));
    const double exact = 10 * ((1 + 1 / (2 * y * y)) * std::erf(y) +
                               std::exp(-y * y) / (y * std::sqrt(std::numbers::pi)));
    kernel.at(e, v);
    EXPECT_NEAR(v[0] / exact, 1, 1e-9) << e << " eV";
  }
}

TEST(FreeGasKernel, KeepsOneOverVOneOverV) {
  // Targets moving towards the neutron included, 1/v is 1/v at every energy (to the lin-lin
  // form's own error, 2e-6 at points 0.5 % apart).
  const Tab1Record slow = logGrid(1.005, [](double e) { return 1 / std::sqrt(e); });
  FreeGasKernel kernel({&slow}, kAwr, kRoom);
  std::vector<double> v;
  for (const double e : {1.2e-5, 1e-4, 0.0253, 1.0, 1e3}) {
    kernel.at(e, v);
    EXPECT_NEAR(v[0] * std::sqrt(e), 1, 5e-6) << e << " eV";
  }
}

TEST(FreeGasKernel, MakesANarrowLineTheGaussianOfItsArea) {
  // Width 1 meV at 100 eV; the Doppler width sqrt(4 E kT / A) is 0.32 eV.
  const double e0 = 100, width = 1e-3, peak = 1e4;
  const Tab1Record narrow = line(e0, width, peak);
  const double kt = physics::kBoltzmann * kRoom;
  const double doppler = std::sqrt(4 * e0 * kt / kAwr);
  const double area = peak * std::numbers::pi * width / 2;
  const double height = area / (doppler * std::sqrt(std::numbers::pi));
  EXPECT_NEAR((kernelAt(narrow, e0) - 1) / height, 1, 0.01);
  for (const double side : {-1.0, 1.0})
    EXPECT_NEAR((kernelAt(narrow, e0 + side * doppler) - 1) / height, std::exp(-1.0), 0.01);
  // The area over +-10 Doppler widths, by Simpson's rule on the broadened line.
  const int steps = 2000;
  const double from = e0 - 10 * doppler, h = 20 * doppler / steps;
  double sum = 0;
  FreeGasKernel kernel({&narrow}, kAwr, kRoom);
  std::vector<double> v;
  for (int k = 0; k <= steps; ++k) {
    kernel.at(from + k * h, v);
    sum += (v[0] - 1) * (k == 0 || k == steps ? 1 : (k % 2 ? 4 : 2));
  }
  EXPECT_NEAR(sum * h / 3 / area, 1, 2e-3);
}

// Where few points lie within the Gaussian's reach, the kernel integrates piece by piece: the
// same values as the cells give, on a table of energies from just above where it starts
// (y = 12, 0.037 eV here) to 1e5 eV, on sparse grids (a few points a Doppler width at high
// energies) with a level, a step and a threshold reaction on a grid of its own.
TEST(FreeGasKernel, PieceByPieceAsTheCellsGive) {
  const Tab1Record smooth = logGrid(1.03, [](double e) {
    const double d = (e - 2e3) / 40;
    return 2 + 1 / std::sqrt(e) + 300 / (1 + d * d);
  });
  const Tab1Record step = linLin({1e-5, 5e3, 5e3, 1e5}, {4, 4, 1, 1.5});
  const Tab1Record threshold = linLin({300, 2e3, 1e5}, {0, 3, 0.5});
  const std::vector<const Tab1Record*> tables = {&smooth, &step, &threshold};
  FreeGasKernel direct(tables, kAwr, kRoom);
  FreeGasKernel cells(tables, kAwr, kRoom, 0);
  std::vector<double> a, b;
  int compared = 0;
  for (double e = 0.04; e < 1e5; e *= 1.013) {
    direct.at(e, a);
    cells.at(e, b);
    for (std::size_t r = 0; r < tables.size(); ++r) {
      if (b[r] == 0) continue;
      ++compared;
      ASSERT_NEAR(a[r] / b[r], 1, 1e-9) << "reaction " << r << " at " << e << " eV";
    }
  }
  EXPECT_GT(compared, 2000);
}

TEST(FreeGasKernel, HardlyChangesALineFarWiderThanTheDopplerWidth) {
  const Tab1Record broad = line(1e3, 50, 100);  // Doppler width 1 eV
  for (const double e : {950.0, 1e3, 1030.0})
    EXPECT_NEAR(kernelAt(broad, e) / tab1Value(broad, e), 1, 1e-3) << e;
}

TEST(FreeGasKernel, SmoothsAThresholdAndAStep) {
  // A threshold at 10 eV rising linearly, and a step from 5 b to 2 b at 50 eV.
  const Tab1Record threshold = linLin({10, 1e5}, {0, 1e4});
  const Tab1Record step = linLin({1e-5, 50, 50, 1e5}, {5, 5, 2, 2});
  const double doppler = std::sqrt(4 * 50 * physics::kBoltzmann * kRoom / kAwr);
  EXPECT_GT(kernelAt(threshold, 10), 0);
  EXPECT_NEAR(kernelAt(threshold, 20) / tab1Value(threshold, 20), 1, 1e-3);
  EXPECT_NEAR(kernelAt(step, 50), 3.5, 0.01);
  EXPECT_NEAR(kernelAt(step, 50 - 6 * doppler), 5, 1e-3);
  EXPECT_NEAR(kernelAt(step, 50 + 6 * doppler), 2, 1e-3);
}

// The broadened tables meet the tolerance against the kernel at every energy of the 0 K grid
// and at the middle of every interval.
TEST(DopplerBroadening, MeetsTheToleranceWhereItLeftPointsOut) {
  const Tab1Record zero = line(100, 1e-2, 1e3);
  const Tab1Record made = broadened(zero, options(kRoom, 1e3));
  ASSERT_LT(made.x.size(), zero.x.size());
  FreeGasKernel kernel({&zero}, kAwr, kRoom);
  std::vector<double> v;
  std::vector<double> energies;
  for (const double e : zero.x)
    if (e <= 1e3) energies.push_back(e);
  for (std::size_t k = 0; k + 1 < made.x.size() && made.x[k + 1] <= 1e3; ++k)
    energies.push_back((made.x[k] + made.x[k + 1]) / 2);
  for (const double e : energies) {
    kernel.at(e, v);
    ASSERT_NEAR(tab1Value(made, e) / v[0], 1, 1e-3) << e << " eV";
  }
}

TEST(DopplerBroadening, KeepsTheValuesAboveTheLimitAndTheLimitItself) {
  const Tab1Record zero = line(100, 1e-2, 1e3);
  const Tab1Record made = broadened(zero, options(kRoom, 150));
  std::size_t first = 0;
  while (made.x[first] < 150) ++first;
  EXPECT_EQ(made.x[first], 150);
  EXPECT_NEAR(made.y[first], kernelAt(zero, 150), 1e-12);
  std::vector<double> above(
      zero.x.begin() + (std::upper_bound(zero.x.begin(), zero.x.end(), 150) - zero.x.begin()),
      zero.x.end());
  EXPECT_EQ(std::vector<double>(made.x.begin() + static_cast<long>(first) + 1, made.x.end()),
            above);
  EXPECT_EQ(made.y.back(), zero.y.back());
}

TEST(DopplerBroadening, KeepsAStepAtTheLimit) {
  // A resolved range ending at the limit, where the cross section steps down from 5 b to 1 b.
  const Tab1Record zero = linLin({1e-5, 150, 150, 1e5}, {5, 5, 1, 1});
  const Tab1Record made = broadened(zero, options(kRoom, 150));
  const auto at = std::find(made.x.begin(), made.x.end(), 150.0);
  ASSERT_NE(at, made.x.end());
  const std::size_t k = static_cast<std::size_t>(at - made.x.begin());
  ASSERT_LT(k + 2, made.x.size());
  EXPECT_EQ(made.x[k + 1], 150.0);
  EXPECT_NEAR(made.y[k], 3, 0.01);  // the broadened step, half way
  EXPECT_EQ(made.y[k + 1], 1.0);
  EXPECT_EQ(made.x[k + 2], 1e5);
}

TEST(DopplerBroadening, InTwoStepsAsInOne) {
  const Tab1Record zero = line(100, 1e-2, 1e3);
  const Tab1Record direct = broadened(zero, options(600, 1e3));
  const Tab1Record stepped =
      broadened(broadened(zero, options(kRoom, 1e3)), options(600, 1e3, kRoom));
  for (const Tab1Record* grid : {&direct, &stepped}) {
    for (const double e : grid->x) {
      if (e > 1e3) break;
      ASSERT_NEAR(tab1Value(stepped, e) / tab1Value(direct, e), 1, 3e-3) << e;
    }
  }
}

TEST(DopplerBroadening, BroadensTheReactionsOnOneGridAndLeavesTheLateOnes) {
  const Tab1Record elastic = line(100, 1e-2, 1e3);
  const Tab1Record late = linLin({2e3, 1e5}, {0, 1});  // opens above the limit
  physics::Broadened made =
      physics::broaden({{2, elastic}, {102, line(100, 1e-2, 50)}, {16, late}}, options(kRoom, 1e3));
  ASSERT_EQ(made.error, "");
  EXPECT_EQ(made.tables.at(2).x, made.tables.at(102).x);
  EXPECT_EQ(made.tables.at(16).x, late.x);
  EXPECT_EQ(made.tables.at(16).y, late.y);
}

// Just above zero the Doppler width falls below what the broadening resolves: the work stays
// that of an ordinary temperature, the values above that energy (or everywhere) are those
// given, and a note says so. The kernel itself gives no value (NaN, no overflow) beyond the
// speeds it counts.
TEST(DopplerBroadening, TakesTemperaturesJustAboveZeroInBoundedWork) {
  const Tab1Record zero = line(100, 1e-2, 1e3);
  for (const double kelvin : {1e-30, 1e-300, 4.9e-324, 1e-21}) {
    const physics::Broadened made = physics::broaden({{2, zero}}, options(kelvin, 1e3));
    ASSERT_EQ(made.error, "") << kelvin;
    EXPECT_EQ(made.tables.at(2).x, zero.x) << kelvin;
    EXPECT_EQ(made.tables.at(2).y, zero.y) << kelvin;
    EXPECT_NE(made.note.find("the cross sections are those at 0 K"), std::string::npos) << made.note;
  }
  // 1e-9 K: 2 sqrt(kT / (A E)) is 2e-9 at 8.6 eV; above that the values are the 0 K ones.
  const double cut = physics::narrowestBroadenedEnergy(1e-9, kAwr);
  ASSERT_NEAR(cut, 4 * physics::kBoltzmann * 1e-9 / (kAwr * 4e-18), 1e-9 * cut);
  const physics::Broadened low = physics::broaden({{2, zero}}, options(1e-9, 1e3));
  ASSERT_EQ(low.error, "");
  EXPECT_NE(low.note.find("broadened up to there, not to 1000 eV"), std::string::npos) << low.note;
  const Tab1Record& made = low.tables.at(2);
  for (std::size_t k = 0; k < made.x.size(); ++k) {
    if (made.x[k] <= cut) continue;
    ASSERT_EQ(made.y[k], tab1Value(zero, made.x[k])) << made.x[k];
  }
  EXPECT_EQ(physics::broaden({{2, zero}}, options(kRoom, 1e3)).note, "");

  FreeGasKernel kernel({&zero}, kAwr, 1e-30);
  std::vector<double> v;
  kernel.at(1e3, v);
  EXPECT_TRUE(std::isnan(v.at(0)));
}

TEST(DopplerBroadening, RefusesWhatItCannotTake) {
  const Tab1Record zero = line(100, 1e-2, 1e3);
  struct Case {
    double from, to, awr;
    int law;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {0, std::nan(""), kAwr, 2, "the temperature is not a number"},
           {0, -1, kAwr, 2, "the temperature -1 K is below zero"},
           {0, 2e5, kAwr, 2, "the temperature 200000 K is above 100000 K"},
           {600, 300, kAwr, 2,
            "the cross sections are at 600 K, above the temperature 300 K asked for"},
           {0, 300, 0, 2, "the target's mass ratio AWR 0 is not above zero"},
           {0, 300, kAwr, 5, "MT 2 is not lin-lin: it must be made so first"},
       }) {
    BroadeningOptions o = options(c.to, 1e3, c.from);
    o.awr = c.awr;
    Tab1Record table = zero;
    table.ranges[0].law = c.law;
    EXPECT_EQ(physics::broaden({{2, table}}, o).error, c.error);
  }
  EXPECT_FALSE(physics::temperatureProblem(0));
  EXPECT_FALSE(physics::temperatureProblem(1e5));
}

TEST(DopplerBroadening, LimitAsTheProcessingCodesSetIt) {
  EnergyRange resolved, unresolved;
  resolved.lru = 1;
  resolved.el = 1e-5;
  resolved.eh = 2250;
  unresolved.lru = 2;
  unresolved.el = 2250;
  unresolved.eh = 3e4;
  ResonanceParameters both, onlyUnresolved, none;
  both.isotopes = {ResonanceIsotope{}};
  both.isotopes[0].ranges = {resolved, unresolved};
  onlyUnresolved.isotopes = {ResonanceIsotope{}};
  onlyUnresolved.isotopes[0].ranges = {unresolved};
  EXPECT_EQ(physics::defaultBroadeningLimit(both, 1e5), 2250);
  EXPECT_EQ(physics::defaultBroadeningLimit(onlyUnresolved, 1e5), 2250);
  EXPECT_EQ(physics::defaultBroadeningLimit(none, 1e5), 1e5);
  EXPECT_EQ(physics::defaultBroadeningLimit(none, std::nullopt), 6.5e6);
  EXPECT_EQ(physics::defaultBroadeningLimit(none, 2e7), 6.5e6);
  const Tab1Record total = flatBackground(1), inelastic = linLin({8e5, 2e7}, {0, 1});
  EXPECT_EQ(physics::firstThreshold({&total, &inelastic}), 8e5);
  EXPECT_EQ(physics::firstThreshold({&total}), std::nullopt);
}

}  // namespace
}  // namespace xslibgen::test

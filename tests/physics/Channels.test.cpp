// The channel functions against values worked out from the Riccati-Bessel functions
// (F_l by its series, G_l by recurrence, P = rho / (F^2 + G^2), S = rho (F F' + G G') /
// (F^2 + G^2), phi = atan(F / G)), and resonances of l = 1 and 2 in each formalism, for a
// target of spin 0 and one of spin 5/2, against U = e^(-2i phi) (1 + i GN / (ER' - E - i G/2))
// worked out the same way: sigma_el = pi/k^2 ((2l + 1 - g) 4 sin^2 phi + g |1 - U|^2),
// sigma_capture = pi/k^2 g (1 - |U|^2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "physics/ChannelFunctionFit.hpp"
#include "physics/ChannelFunctions.hpp"
#include "physics/CoulombFunctions.hpp"
#include "physics/LevelPoles.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "physics/ResonanceCrossSections.hpp"
#include "support/EndfRecords.hpp"

namespace xslibgen::test {
namespace {

using physics::PartialCrossSections;
using physics::RangeCrossSections;

TEST(ChannelFunctions, MatchTheRiccatiBesselFunctionsForLOneToFour) {
  struct Case {
    int l;
    double rho, penetrability, shift, phase;
  };
  const Case cases[] = {
      {1, 0.05, 0.000124688279301746, -0.997506234413965, 4.16042780572386e-05},
      {1, 0.7, 0.230201342281879, -0.671140939597315, 0.0892740356107913},
      {1, 3.0, 2.7, -0.0999999999999999, 1.75095422760175},
      {2, 0.05, 3.46932870571142e-08, -1.99916597337915, 6.94031084838628e-09},
      {2, 0.7, 0.0156926639340436, -1.81791019691693, 0.00330554476484962},
      {2, 3.0, 2.07692307692308, -0.384615384615385, 0.841201069657536},
      {3, 0.05, 3.47048640036663e-12, -2.99949991658342, 4.95838871094481e-13},
      {3, 0.7, 0.000331261333166785, -2.89829723228532, 4.84046774821007e-05},
      {3, 3.0, 1.18536585365854, -1.06829268292683, 0.290815121980745},
      {4, 0.05, 1.77090934693559e-16, -3.99964283162657, 1.96780483813338e-17},
      {4, 0.7, 3.4110101988751e-06, -3.92896797827487, 3.83938195629919e-07},
      {4, 3.0, 0.393770255671588, -2.31634857760173, 0.0610660155576829},
  };
  for (const Case& c : cases) {
    const physics::ChannelValues v = physics::channel(c.l, c.rho);
    EXPECT_NEAR(v.penetrability, c.penetrability, 1e-12 * c.penetrability) << c.l << " " << c.rho;
    EXPECT_NEAR(v.shift, c.shift, 1e-12 * std::fabs(c.shift)) << c.l << " " << c.rho;
    EXPECT_NEAR(physics::phaseShift(c.l, c.rho), c.phase, 1e-11 * c.phase) << c.l << " " << c.rho;
    // What the cross sections take of the phase: sin^2 phi and sin 2 phi.
    const physics::PhaseFactors f = physics::phaseFactors(c.l, c.rho);
    const double sin2 = std::sin(c.phase) * std::sin(c.phase), sin2phi = std::sin(2 * c.phase);
    EXPECT_NEAR(f.sin * f.sin, sin2, 1e-11 * sin2) << c.l << " " << c.rho;
    EXPECT_NEAR(2 * f.sin * f.cos, sin2phi, 1e-11 * std::fabs(sin2phi)) << c.l << " " << c.rho;
    EXPECT_NEAR(f.sin * f.sin + f.cos * f.cos, 1.0, 1e-15) << c.l << " " << c.rho;
  }
}

TEST(ChannelFunctions, PhasesKeepTheirDigitsAtSmallRhoAndJoinWhereTheFormsChange) {
  // phi_l -> rho^(2l+1) / ((2l+1)!! (2l-1)!!): the closed form rho - atan(...) would give
  // rounding noise here.
  const double rho = 1e-3;
  const double leading[] = {0, 3, 45, 1575, 99225};
  for (int l = 1; l <= 4; ++l)
    EXPECT_NEAR(physics::phaseShift(l, rho), std::pow(rho, 2 * l + 1) / leading[l],
                1e-5 * std::pow(rho, 2 * l + 1) / leading[l])
        << l;
  // Both sides of the switch between the series and the closed form.
  for (int l = 1; l <= 4; ++l)
    for (const double at : {1.5, 2.0}) {
      const double below = physics::phaseShift(l, at * (1 - 1e-12));
      const double above = physics::phaseShift(l, at * (1 + 1e-12));
      EXPECT_NEAR(below, above, 1e-10 * std::fabs(above)) << l << " " << at;
    }
  // Above l = 4 by recurrence: P_5 from P_4 and S_4, against its Riccati-Bessel value
  // rho / (F_5^2 + G_5^2) at rho = 3 (worked out as above).
  EXPECT_NEAR(physics::channel(5, 3.0).penetrability, 0.06601466992665038, 1e-12);
  EXPECT_NEAR(physics::channel(5, 3.0).shift, -3.773431132844336, 1e-12);
  EXPECT_NEAR(physics::phaseShift(5, 3.0), 0.007297294019704014, 1e-13);
}

// The phase factors of every l at one rho, from one sine and cosine and F, G: cos and sin of
// twice the phase, with sin 2 phi keeping its digits where phi is tiny (2 phi, not 1 - cos),
// on both sides of where F's series gives way to its recurrence (rho = l, and 1.5).
TEST(ChannelFunctions, DoublePhasesOfEveryLAreTwiceThePhase) {
  for (const double rho : {1e-4, 0.05, 0.7, 1.4999999, 1.5000001, 2.9999999, 3.0000001, 6.5, 9.5, 20.0}) {
    physics::DoublePhase factors[physics::kHighestL + 1];
    physics::doublePhases(physics::kHighestL, rho, factors);
    for (int l = 0; l <= physics::kHighestL; ++l) {
      const double phi = physics::phaseShift(l, rho);
      EXPECT_NEAR(factors[l].cos2, std::cos(2 * phi), 1e-12) << l << " " << rho;
      EXPECT_NEAR(factors[l].sin2, std::sin(2 * phi), 1e-11 * std::fabs(std::sin(2 * phi)) + 1e-300)
          << l << " " << rho;
    }
  }
}
// Section 2/151 of one resonance at 1000 eV of l, J (GN 0.5 eV, GG 0.1 eV), AWRI 100,
// AP 0.6 (10^-12 cm) for the phases and the penetrabilities (NAPS 1), target spin `spi`.
std::vector<std::string> oneResonance(int lrf, int l, double spi,
                                      const std::vector<std::vector<double>>& levels) {
  std::vector<std::string> lines = {
      record({1.001e3, 100.0, 0, 0, 1, 0}), record({1.001e3, 1.0, 0, 0, 1, 0}),
      record({1e-5, 1e4, 1, lrf, 0, 1}), record({spi, 0.6, 0, 0, 1, 0}),
      record({100.0, 0.0, l, 0, static_cast<int>(6 * levels.size()),
              static_cast<int>(levels.size())})};
  std::vector<double> v;
  for (const auto& r : levels) v.insert(v.end(), r.begin(), r.end());
  listValues(lines, v);
  return lines;
}

std::vector<double> level(int lrf, double er, double j) {
  return lrf == 3 ? std::vector<double>{er, j, 0.5, 0.1, 0.0, 0.0}
                  : std::vector<double>{er, j, 0.6, 0.5, 0.1, 0.0};
}

RangeCrossSections rangeOf(const std::vector<std::string>& lines) {
  ResonanceParameters p;
  const auto error = readResonanceParameters(lines, p);
  EXPECT_FALSE(error) << (error ? error->message : "");
  return RangeCrossSections(p.isotopes.at(0).ranges.at(0), p.awr);
}

TEST(ResolvedResonances, PAndDWavesInEachFormalismMatchTheirHandWorkedValues) {
  // The Breit-Wigner forms shift the resonance by GN (S(|ER|) - S(E)) / (2 P(|ER|)),
  // Reich-Moore does not; at ER all three agree.
  struct Case {
    int l, lrf;
    double spi, j, e, elastic, capture;
  };
  const Case cases[] = {
      {1, 1, 0.0, 1.5, 1000.0, 3689.232575, 737.8465151},
      {1, 1, 0.0, 1.5, 1100.0, 0.04043310927, 0.006880024948},
      {1, 1, 0.0, 1.5, 900.0, 0.02608380986, 0.006225335515},
      {1, 1, 2.5, 2.0, 1000.0, 768.5901232, 153.718024},
      {1, 1, 2.5, 2.0, 1100.0, 0.008427744958, 0.001433338531},
      {1, 2, 0.0, 1.5, 1100.0, 0.04043310927, 0.006880024948},
      {1, 2, 2.5, 2.0, 900.0, 0.00543692673, 0.001296944899},
      {1, 3, 0.0, 1.5, 1000.0, 3689.232575, 737.8465151},
      {1, 3, 0.0, 1.5, 1100.0, 0.04091892965, 0.006963475896},
      {1, 3, 0.0, 1.5, 900.0, 0.02640330533, 0.006300871537},
      {1, 3, 2.5, 2.0, 1100.0, 0.008528957536, 0.001450724145},
      {1, 3, 2.5, 2.0, 900.0, 0.005503488287, 0.00131268157},
      {2, 1, 0.0, 2.5, 1000.0, 5533.848863, 1106.769773},
      {2, 1, 0.0, 2.5, 1100.0, 0.000533590114, 8.40949522e-05},
      {2, 1, 2.5, 2.0, 900.0, 3.322319949e-05, 8.646718205e-06},
      {2, 2, 0.0, 2.5, 900.0, 0.0002392070359, 6.225637107e-05},
      {2, 2, 2.5, 2.0, 1100.0, 7.410973817e-05, 1.167985447e-05},
      {2, 3, 0.0, 2.5, 1000.0, 5533.848863, 1106.769773},
      {2, 3, 0.0, 2.5, 1100.0, 0.0729098611, 0.01149101257},
      {2, 3, 2.5, 2.0, 1000.0, 768.5901199, 153.718024},
      {2, 3, 2.5, 2.0, 900.0, 0.004538927142, 0.001181280919},
  };
  for (const Case& c : cases) {
    const PartialCrossSections s =
        rangeOf(oneResonance(c.lrf, c.l, c.spi, {level(c.lrf, 1000.0, c.j)})).at(c.e);
    const std::string which = "l " + std::to_string(c.l) + " LRF " + std::to_string(c.lrf) +
                              " SPI " + std::to_string(c.spi) + " at " + std::to_string(c.e);
    EXPECT_NEAR(s.elastic, c.elastic, 1e-8 * c.elastic) << which;
    EXPECT_NEAR(s.capture, c.capture, 1e-8 * c.capture) << which;
    EXPECT_NEAR(s.total, s.elastic + s.capture + s.fission, 1e-12 * s.total) << which;
  }
}

TEST(ResolvedResonances, TheSignOfAjNamesTheReichMooreChannelSpin) {
  // Target spin 5/2, l = 1: J = 2 arises from s = 2 and s = 3. Two J = 2 levels of opposite
  // sign lie in two channels and do not interfere: each adds to the hard-sphere scattering
  // what it adds alone. Of one sign they share a channel and interfere.
  const auto elastic = [](const std::vector<std::vector<double>>& levels) {
    return rangeOf(oneResonance(3, 1, 2.5, levels)).at(1050.0).elastic;
  };
  const double none = elastic({});
  const double first = elastic({level(3, 1000.0, 2.0)}), second = elastic({level(3, 1100.0, -2.0)});
  const double apart = elastic({level(3, 1000.0, 2.0), level(3, 1100.0, -2.0)});
  const double together = elastic({level(3, 1000.0, 2.0), level(3, 1100.0, 2.0)});
  EXPECT_NEAR(apart - none, (first - none) + (second - none), 1e-9 * apart);
  EXPECT_GT(std::fabs(together - apart), 1e-3 * apart) << "one channel: the levels interfere";
  // Without resonances every channel of l scatters off the hard sphere: the spin factors
  // of l = 1 add to 3 whatever the target spin.
  const double k = physics::waveNumber(100.0, 1050.0);
  const double phi = physics::phaseShift(1, k * 0.6);
  EXPECT_NEAR(none, 4 * M_PI / (k * k) * 3 * std::sin(phi) * std::sin(phi), 1e-10 * none);
}

TEST(ResolvedResonances, FarLevelsByTheirFitsGiveTheFullSum) {
  // Reich-Moore levels with fission, spread as an actinide's: the windowed sum (near levels
  // exact, far ones fitted) against every level summed, over the whole range; 600 levels
  // (channels of some 300, small blocks) and 1,400 (of some 700, larger ones).
  for (const std::size_t count : {600u, 1400u}) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::vector<double>> levels;
    double e = -1.0;
    while (levels.size() < count) {
      levels.push_back({e, unit(random) < 0.5 ? 3.0 : 4.0, 1e-4 * unit(random) * std::sqrt(std::fabs(e)),
                        0.038, 0.3 * (unit(random) - 0.5), 0.3 * (unit(random) - 0.5)});
      e += 1.5 * unit(random) + 0.05;
    }
    const double top = std::max(500.0, e);
    std::vector<std::string> lines = {
        record({9.2235e4, 233.0, 0, 0, 1, 0}), record({9.2235e4, 1.0, 0, 0, 1, 0}),
        record({1e-5, top, 1, 3, 0, 1}), record({3.5, 0.9, 0, 0, 1, 0}),
        record({233.0, 0.0, 0, 0, static_cast<int>(6 * levels.size()),
                static_cast<int>(levels.size())})};
    std::vector<double> v;
    for (const auto& r : levels) v.insert(v.end(), r.begin(), r.end());
    listValues(lines, v);
    const RangeCrossSections range = rangeOf(lines);
    for (int n = 0; n < 3000; ++n) {
      const double at = 1e-5 * std::pow(top / 1e-5, unit(random));
      const PartialCrossSections fitted = range.at(at), whole = range.summedWhole(at);
      ASSERT_NEAR(fitted.total, whole.total, 1e-8 * whole.total) << count << " " << at;
      ASSERT_NEAR(fitted.capture, whole.capture, 1e-7 * whole.capture) << count << " " << at;
      ASSERT_NEAR(fitted.fission, whole.fission, 1e-7 * whole.fission + 1e-12) << count << " " << at;
    }
  }
}

TEST(ChannelFunctions, TheFormulasRadiusTakesTheMassInAtomicMassUnits) {
  // 0.123 A^(1/3) + 0.08 with A = AWRI times the neutron's mass in u (1.00866491595), as the
  // processing codes take it: for AWRI 117.9, 0.684865 rather than 0.683128.
  EXPECT_NEAR(physics::channelRadius(117.9), 0.123 * std::cbrt(117.9 * 1.00866491595) + 0.08, 1e-15);
  EXPECT_NEAR(physics::channelRadius(117.9), 0.684865, 1e-6);
}

TEST(ResolvedResonances, BreitWignerFarLevelsByTheirFitsGiveTheFullSum) {
  // 400 p-wave levels of J 1-4 (spin 5/2) to 10 keV, in the multi-level and the single-level
  // form, without fission widths and with them on every third level (the fits then give all
  // their values, not the first half alone): the windowed sums against every level summed.
  for (const bool fissile : {false, true}) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::vector<double>> levels;
    for (double e = -5.0; levels.size() < 400; e += 50.0 * unit(random) + 1.0) {
      const double gn = 0.05 * unit(random) + 1e-4, gg = 0.3 + 0.1 * unit(random);
      const double gf = fissile && levels.size() % 3 == 0 ? 0.2 * unit(random) : 0.0;
      levels.push_back({e, 1.0 + std::floor(4 * unit(random)), gn + gg + gf, gn, gg, gf});
    }
    for (const int lrf : {1, 2}) {
      const RangeCrossSections range = rangeOf(oneResonance(lrf, 1, 2.5, levels));
      for (int n = 0; n < 2000; ++n) {
        const double at = 1e-5 * std::pow(1e4 / 1e-5, unit(random));
        const PartialCrossSections fitted = range.at(at), whole = range.summedWhole(at);
        ASSERT_NEAR(fitted.total, whole.total, 1e-7 * whole.total) << lrf << " " << at;
        ASSERT_NEAR(fitted.elastic, whole.elastic, 1e-6 * whole.elastic) << lrf << " " << at;
        ASSERT_NEAR(fitted.capture, whole.capture, 1e-7 * whole.capture) << lrf << " " << at;
        ASSERT_NEAR(fitted.fission, whole.fission, 1e-7 * whole.fission) << lrf << " " << at;
        if (fissile) {
          ASSERT_GT(whole.fission, 0.0) << lrf << " " << at;
        }
      }
    }
  }
}

TEST(ChannelFunctionFit, HoldsTheCoulombFunctionsFromThresholdUp) {
  // An alpha pair (charges 2 and 40, reduced mass 3.8) of l 0 and 3 from 10 keV to 5 MeV: far
  // under the barrier at first, where no fit holds and the functions are evaluated, then over it.
  for (const int l : {0, 3}) {
    const auto direct = [l](double e, double& p, double& s) {
      const physics::CoulombValues v = physics::coulombChannel(
          l, physics::sommerfeldParameter(2, 40, 3.8, e), physics::pairWaveNumber(3.8, e) * 0.8);
      p = v.penetrability;
      s = v.shift;
      return true;
    };
    const physics::ChannelFunctionFit fit(direct, 1e3, 5e6);
    for (double e = 1e3; e <= 5e6; e *= 1.0371) {
      double p = 0, s = 0, p0 = 0, s0 = 0;
      ASSERT_TRUE(fit.at(e, p, s));
      direct(e, p0, s0);
      ASSERT_NEAR(p, p0, 1e-9 * p0) << l << " " << e;
      ASSERT_NEAR(s, s0, 1e-9 * (std::fabs(s0) + 1)) << l << " " << e;
    }
  }
}

TEST(LevelPoles, OneLevelIsItsBreitWignerPoleAndOverlappingLevelsMakeANarrowState) {
  // One level: ER - i (GN + GG) / 2.
  const auto one = physics::levelPoles({{1000.0, 0.1, std::sqrt(0.5)}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].real(), 1000.0, 1e-9);
  EXPECT_NEAR(one[0].imag(), -0.3, 1e-12);
  // Two levels 100 eV apart with neutron widths of 1,000 and 2,000 eV share their width: one
  // broad state, one narrower than either level's capture-plus-neutron width. Each root
  // solves 1 - (i/2) sum n^2 / (E_l - i G_l / 2 - z) = 0.
  const std::vector<physics::OverlappingLevel> two = {{1000.0, 0.1, std::sqrt(1000.0)},
                                                      {1100.0, 0.1, -std::sqrt(2000.0)}};
  const auto poles = physics::levelPoles(two);
  ASSERT_EQ(poles.size(), 2u);
  for (const auto& z : poles) {
    std::complex<double> f = 1.0;
    for (const auto& l : two)
      f -= std::complex<double>(0, 0.5) * l.amplitude * l.amplitude /
           (std::complex<double>(l.energy, -l.width / 2) - z);
    EXPECT_LT(std::abs(f), 1e-9) << z;
  }
  const double narrow = std::min(std::fabs(poles[0].imag()), std::fabs(poles[1].imag()));
  EXPECT_LT(2 * narrow, 10.0) << "far narrower than the levels' 1,000 eV";
}

TEST(Pointwise, TheGridFindsTheNarrowStateOfOverlappingLevels) {
  // One Reich-Moore d-wave channel (target spin 5/2, J 3, channel spin 2): a level at 2.6 keV
  // of 45 eV, whose width grows as P_2 to some 10^8 eV at 800 keV, and one at 803 keV of
  // 1.2 keV. There the first overlaps the second, and their narrow state lies 20 eV below
  // it, far inside its half width, where neither level's energy nor width puts a point (the
  // processing code's grid finds it). The grid must hold it: at the pole the table equals
  // the formula.
  std::vector<std::string> lines = {
      record({2.5055e4, 54.4661, 0, 0, 1, 0}), record({2.5055e4, 1.0, 0, 0, 1, 0}),
      record({1e-5, 1e6, 1, 3, 0, 1}), record({2.5, 0.6, 0, 0, 1, 0}),
      record({54.4661, 0.0, 2, 0, 12, 2})};
  listValues(lines, {2594.909, -3.0, 45.44723, 0.8, 0, 0, 802937.2, -3.0, 1177.915, 0.8, 0, 0});
  ResonanceParameters p;
  ASSERT_FALSE(readResonanceParameters(lines, p));
  const RangeCrossSections range(p.isotopes[0].ranges[0], p.awr);
  // The capture peak, by the formula: a state 7 eV wide at 802,917 eV (NJOY2016 RECONR puts
  // its peak there too).
  double peak = 0, highest = 0;
  for (double e = 802850; e < 802950; e += 0.05)
    if (range.at(e).capture > highest) {
      highest = range.at(e).capture;
      peak = e;
    }
  EXPECT_NEAR(peak, 802917.4, 0.5);
  const std::vector<double> poles = range.poleEnergies();
  EXPECT_TRUE(std::any_of(poles.begin(), poles.end(),
                          [&](double e) { return std::fabs(e - peak) < 0.5; }))
      << "a pole at the narrow state";
  const auto made = physics::pointwise({{102, flatBackground(0.0)}}, p, 1e-3);
  const Tab1Record& capture = made.at(102).table;
  for (const double e : poles) {
    const double exact = range.at(e).capture;
    EXPECT_NEAR(tab1Value(capture, e), exact, 1e-2 * exact) << e;
  }
}

// The Coulomb functions' penetrability and shift: carried in from their asymptotic series by
// the radial equation, they meet the neutron's closed forms as eta goes to 0, and the Gamow
// factor of l = 0 at small rho, P -> rho C_0^2 with C_0^2 = 2 pi eta / (exp(2 pi eta) - 1)
// (to within terms of 2 eta rho ln(2 eta rho), 0.2 % here).
TEST(CoulombFunctions, MeetTheNeutronsAndTheGamowLimit) {
  for (int l = 0; l <= 3; ++l)
    for (const double rho : {0.3, 1.0, 4.0, 12.0}) {
      const physics::CoulombValues charged = physics::coulombChannel(l, 1e-9, rho);
      const physics::ChannelValues neutral = physics::channel(l, rho);
      EXPECT_NEAR(charged.penetrability, neutral.penetrability, 1e-6 * neutral.penetrability)
          << "l " << l << " rho " << rho;
      EXPECT_NEAR(charged.shift, neutral.shift, 1e-6 * (1 + std::fabs(neutral.shift)))
          << "l " << l << " rho " << rho;
    }
  for (const double eta : {0.5, 2.0, 5.0}) {
    const double rho = 1e-5;
    const double c0 = 2 * M_PI * eta / std::expm1(2 * M_PI * eta);
    EXPECT_NEAR(physics::coulombChannel(0, eta, rho).penetrability, rho * c0, 0.01 * rho * c0)
        << eta;
  }
  // The barrier: a higher charge or l lets less through.
  EXPECT_LT(physics::coulombChannel(0, 3.0, 1.0).penetrability,
            physics::coulombChannel(0, 1.0, 1.0).penetrability);
  EXPECT_LT(physics::coulombChannel(2, 1.0, 1.0).penetrability,
            physics::coulombChannel(0, 1.0, 1.0).penetrability);
  // P = rho / (F^2 + G^2) and S = rho (F F' + G G') / (F^2 + G^2) of the Coulomb functions as
  // tabulated to ten digits (computed to 30 digits by the hypergeometric series, independent
  // of the integration here), through the barrier and beyond it, l = 0 to 4.
  struct Tabulated {
    int l;
    double eta, rho, penetrability, shift;
  };
  for (const Tabulated& t : std::vector<Tabulated>{{0, 2.0, 0.83, 0.005186265448, -1.328688205},
                                                   {1, 0.5, 2.0, 1.099822217, -0.4391913027},
                                                   {2, 5.0, 5.0, 0.005235058248, -5.035469429},
                                                   {3, 10.0, 12.0, 0.001538394277, -9.738202533},
                                                   {0, 20.0, 0.3, 8.49361657e-49, -3.222916622},
                                                   {1, 0.1, 0.3, 0.01912817454, -0.9493311218},
                                                   {4, 1.0, 3.0, 0.0738696569, -3.356372357},
                                                   {2, 1.5, 8.0, 5.894914905, -0.2354543499},
                                                   // Far under the barrier, where the wave
                                                   // carried inward has been rescaled on the
                                                   // way (at eta 60, 2e-144, it need not be).
                                                   {0, 100.0, 1.0, 6.452759461991e-248,
                                                    -13.86187880042}}) {
    const physics::CoulombValues v = physics::coulombChannel(t.l, t.eta, t.rho);
    EXPECT_NEAR(v.penetrability, t.penetrability, 1e-9 * t.penetrability)
        << "l " << t.l << " eta " << t.eta << " rho " << t.rho;
    EXPECT_NEAR(v.shift, t.shift, 1e-9 * std::fabs(t.shift)) << "l " << t.l << " eta " << t.eta << " rho " << t.rho;
  }
  // Far under the barrier and at its edges the values stay finite: S_l goes to -l as rho goes
  // to 0 (G_l grows as rho^-l), and P under eta = 1000 is lost below the smallest double.
  for (const int l : {0, 2, 4}) {
    const physics::CoulombValues v = physics::coulombChannel(l, 5.0, 1e-9);
    EXPECT_GT(v.penetrability, 0.0) << l;
    EXPECT_NEAR(v.shift, -l, 1e-6) << l;
  }
  const physics::CoulombValues deep = physics::coulombChannel(0, 1000.0, 1.0);
  EXPECT_EQ(deep.penetrability, 0.0);
  EXPECT_NEAR(deep.shift, -std::sqrt(2 * 1000.0 - 1), 0.5);  // -rho sqrt(kappa), nearly
  // Every eta and rho that charges up to 100 and 100, energies from 1e-5 eV and radii up to
  // the largest taken can give: finite, P not negative (short work each: under a barrier no
  // flux passes, S from the growing wave carried in from where WKB holds). S goes on smoothly
  // where P leaves the doubles, and far outside the barrier P is rho.
  for (double eta = 1e-2; eta < 1e10; eta *= 3.7)
    for (double rho = 1e-7; rho < 1e8; rho *= 4.3)
      for (const int l : {0, 4, 9}) {
        const physics::CoulombValues v = physics::coulombChannel(l, eta, rho);
        ASSERT_TRUE(std::isfinite(v.penetrability) && std::isfinite(v.shift) && v.penetrability >= 0)
            << "l " << l << " eta " << eta << " rho " << rho;
      }
  for (const double rho : {1e-3, 1.0}) {
    const double below = physics::coulombChannel(0, 118.0, rho).shift;
    const double above = physics::coulombChannel(0, 120.0, rho).shift;
    const double further = physics::coulombChannel(0, 122.0, rho).shift;
    EXPECT_NEAR(above - below, further - above, 0.02 * std::fabs(above - below)) << rho;
  }
  EXPECT_NEAR(physics::coulombChannel(0, 1e4, 1e8).penetrability / 1e8, 1, 1e-3);
  EXPECT_EQ(physics::coulombChannel(0, 1e6, 1.0, false).shift, 0.0);
  // p + S-35 at 1 MeV (centre of mass), reduced mass 0.9706 neutron masses: eta = 16 alpha
  // sqrt(mu m_n c^2 / 2E) = 16 / 137.036 x 21.354 = 2.493.
  EXPECT_NEAR(physics::sommerfeldParameter(1, 16, 0.9706, 1e6), 2.493, 0.002);
}

}  // namespace
}  // namespace xslibgen::test

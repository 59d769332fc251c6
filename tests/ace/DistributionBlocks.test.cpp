// The distribution, photon and heating blocks on small literal sections, against values worked
// by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "ace/AngularBlocks.hpp"
#include "ace/EnergyBlocks.hpp"
#include "ace/Heating.hpp"
#include "ace/PhotonBlocks.hpp"
#include "ace/PhotonEmissions.hpp"
#include "ace/LiteralMaterial.hpp"
#include "ace/NeutronReactions.hpp"

namespace xslibgen::ace {
namespace {

using test::linLin;
using test::LiteralSection;

constexpr double kIron = 55.367;

// Equal to within rounding (energies given in eV are written in MeV).
void expectWords(const std::vector<double>& made, const std::vector<double>& expected) {
  ASSERT_EQ(made.size(), expected.size());
  for (std::size_t k = 0; k < made.size(); ++k) EXPECT_NEAR(made[k], expected[k], 1e-13 * std::fabs(expected[k])) << k;
}

AceMaterial ironWith(std::vector<SectionText> sections) {
  AceMaterial m;
  m.file = "iron.endf";
  m.mat = test::kLiteralMat;
  m.za = 26056;
  m.awr = kIron;
  m.sections = std::move(sections);
  return m;
}

// MF 4 of reaction mt: Legendre coefficients a_1 ... at 1e-5 eV and 20 MeV (LTT 1), centre of mass.
SectionText legendreAngles(int mt, const std::vector<double>& a) {
  LiteralSection s(4, mt);
  s.record(26056, kIron, 0, 1, 0, 0).record(0, kIron, 0, 2, 0, 0).tab2(2);
  for (const double e : {1e-5, 2e7}) s.list(0, e, 0, 0, 0, a);
  return s.done();
}

// The cosine density of the first incident energy of the AND block.
struct Cosines {
  double jj, np;
  std::vector<double> mu, pdf, cdf;
};
Cosines firstCosines(const AngularBlock& b) {
  const auto at = static_cast<std::size_t>(b.land[0]) - 1;
  const auto ne = static_cast<std::size_t>(b.and_[at]);
  const auto table = static_cast<std::size_t>(-b.and_[at + 1 + ne]) - 1;
  Cosines c{b.and_[table], b.and_[table + 1], {}, {}, {}};
  const auto np = static_cast<std::size_t>(c.np);
  const auto from = b.and_.begin() + static_cast<std::ptrdiff_t>(table + 2);
  c.mu.assign(from, from + static_cast<std::ptrdiff_t>(np));
  c.pdf.assign(from + static_cast<std::ptrdiff_t>(np), from + static_cast<std::ptrdiff_t>(2 * np));
  c.cdf.assign(from + static_cast<std::ptrdiff_t>(2 * np), from + static_cast<std::ptrdiff_t>(3 * np));
  return c;
}

double cdfAt(const Cosines& c, double mu) {
  for (std::size_t k = 1; k < c.mu.size(); ++k)
    if (mu <= c.mu[k]) {
      const double h = mu - c.mu[k - 1];
      const double slope = (c.pdf[k] - c.pdf[k - 1]) / (c.mu[k] - c.mu[k - 1]);
      return c.cdf[k - 1] + h * (c.pdf[k - 1] + 0.5 * slope * h);
    }
  return 1;
}

TEST(AngularBlock, LegendreCoefficientsBecomeATabulatedCosineDistribution) {
  // a_1 = 0.3: f(mu) = 1/2 + 0.45 mu, CDF(mu) = (mu + 1) / 2 + 0.225 (mu^2 - 1).
  const AngularBlock b = buildAngularBlock(ironWith({legendreAngles(2, {0.3})}), {});
  ASSERT_EQ(b.land, std::vector<double>{1});
  EXPECT_EQ(b.and_[0], 2);                       // NE
  EXPECT_DOUBLE_EQ(b.and_[1], 1e-11);            // MeV
  EXPECT_DOUBLE_EQ(b.and_[2], 20);
  const Cosines c = firstCosines(b);
  EXPECT_EQ(c.jj, 2);                            // lin-lin
  EXPECT_DOUBLE_EQ(c.mu.front(), -1);
  EXPECT_DOUBLE_EQ(c.mu.back(), 1);
  EXPECT_NEAR(c.pdf.front(), 0.05, 1e-12);
  EXPECT_NEAR(c.pdf.back(), 0.95, 1e-12);
  EXPECT_NEAR(cdfAt(c, 0.0), 0.275, 1e-12);
  EXPECT_NEAR(cdfAt(c, 0.5), 0.58125, 1e-12);
  EXPECT_DOUBLE_EQ(c.cdf.back(), 1);
}

TEST(AngularBlock, ACurvedDistributionIsTabulatedToTheTolerance) {
  // a_2 = 0.2: f(mu) = 1/4 + 3/4 mu^2; CDF(0) = 1/2, CDF(1/2) = 0.65625.
  const AngularBlock b = buildAngularBlock(ironWith({legendreAngles(2, {0, 0.2})}), {});
  const Cosines c = firstCosines(b);
  EXPECT_GT(c.mu.size(), 9u);
  for (std::size_t k = 1; k < c.mu.size(); ++k) {
    const double mid = 0.5 * (c.mu[k - 1] + c.mu[k]);
    const double exact = 0.25 + 0.75 * mid * mid;
    EXPECT_NEAR(0.5 * (c.pdf[k - 1] + c.pdf[k]), exact, 1e-3 * exact) << mid;
  }
  EXPECT_NEAR(cdfAt(c, 0.0), 0.5, 1e-6);
  EXPECT_NEAR(cdfAt(c, 0.5), 0.65625, 5e-4);
}

TEST(AngularBlock, LegendreThenTabulatedRangesMeetAtOneEnergy) {
  // LTT 3: Legendre at 1e-5 eV and 1 MeV, tabulated at 1 MeV and 20 MeV; at 1 MeV the tabulated
  // upper range holds as given (0.2 at -1, 0.8 at 1, normalised: it integrates to 1).
  LiteralSection s(4, 2);
  s.record(26056, kIron, 0, 3, 0, 0).record(0, kIron, 0, 2, 0, 1).tab2(2);
  for (const double e : {1e-5, 1e6}) s.list(0, e, 0, 0, 0, {0.1});
  s.tab2(2);
  for (const double e : {1e6, 2e7}) s.tab1(linLin({-1, 1}, {0.2, 0.8}, 0, e));
  const AngularBlock b = buildAngularBlock(ironWith({s.done()}), {});
  ASSERT_EQ(b.and_[0], 3);
  expectWords({b.and_.begin() + 1, b.and_.begin() + 4}, {1e-11, 1, 20});
  const auto second = static_cast<std::size_t>(-b.and_[5]) - 1;
  expectWords({b.and_.begin() + static_cast<std::ptrdiff_t>(second), b.and_.begin() + static_cast<std::ptrdiff_t>(second + 8)},
              {2, 2, -1, 1, 0.2, 0.8, 0, 1});
}

TEST(AngularBlock, IsotropicAndEnergyCarriedAnglesTakeTheirFlags) {
  // Elastic without MF 4 is isotropic; MF 6 LAW 1 carries its own angles.
  LiteralSection mf6(6, 16);
  mf6.record(26056, kIron, 0, 2, 1, 0).tab1(linLin({1e7, 2e7}, {2, 2}, 1, 1, 1)).tab2(2, 0, 2, 2);
  for (const double e : {1e7, 2e7}) mf6.list(0, e, 0, 2, 2, {0, 1e-6, 0.1, 0.5, 1e6, 1e-6, 0.2, 0.6});
  const AngularBlock b = buildAngularBlock(ironWith({mf6.done()}), {16});
  EXPECT_EQ(b.land, (std::vector<double>{0, -1}));
  EXPECT_TRUE(b.and_.empty());
}

TEST(EnergyBlock, ALevelScattersByTwoBodyKinematics) {
  // Q = -1 MeV, A = 55.367: (A + 1) / A |Q| = 1.0180613 MeV, (A / (A + 1))^2 = 0.96483299.
  const EnergyBlock b = buildEnergyBlock(ironWith({test::isotropicAngles(51, 2)}), {{51, -1e6}});
  ASSERT_EQ(b.ldlw, std::vector<double>{1});
  // LNW, LAW, IDAT; NR 0, NE 2, E, P; LDAT.
  ASSERT_EQ(b.dlw.size(), 11u);
  EXPECT_EQ(b.dlw[0], 0);
  EXPECT_EQ(b.dlw[1], 3);
  EXPECT_EQ(b.dlw[2], 10);
  EXPECT_NEAR(b.dlw[5], 1.0180613, 1e-7);
  EXPECT_EQ(b.dlw[6], 20);
  EXPECT_NEAR(b.dlw[9], 1.0180613, 1e-7);
  EXPECT_NEAR(b.dlw[10], 0.96483299, 1e-8);
}

TEST(EnergyBlock, AMaxwellianFissionSpectrumIsLaw7WithItsRestrictedMean) {
  LiteralSection mf5(5, 18);
  mf5.record(92235, 233, 0, 0, 1, 0)
      .tab1(linLin({1e-5, 2e7}, {1, 1}, -2e7, 0, 7))
      .tab1(linLin({1e-5, 2e7}, {1.32e6, 1.45e6}));
  AceMaterial m = ironWith({mf5.done()});
  m.awr = 233;
  const EnergyBlock b = buildEnergyBlock(m, {{18, 1.93e8}});
  // LNW, LAW, IDAT, NR, NE, E(2), P(2), then NR, NE, E(2), theta(2), U.
  EXPECT_EQ(b.dlw[1], 7);
  expectWords({b.dlw.begin() + 9, b.dlw.end()}, {0, 2, 1e-11, 20, 1.32, 1.45, -20});
  const ReactionEnergyLaws laws = reactionEnergyLaws(m, {18, 1.93e8}, {});
  // Restricted to E' <= E - U = E + 20 MeV: theta gamma(5/2, y) / gamma(3/2, y), y = (E - U) /
  // theta; 15.15 temperatures at 1e-5 eV cut 23 eV off 3/2 theta, 27.6 at 20 MeV nothing.
  EXPECT_NEAR(meanOutgoingEnergy(laws, 1e-5), 1979976.906, 1e-3);
  EXPECT_NEAR(meanOutgoingEnergy(laws, 2e7), 1.5 * 1.45e6, 1e-3);
}

TEST(EnergyBlock, AMadlandNixSpectrumIsTabulatedWithItsMean) {
  // <E'> = (EFL + EFH) / 2 + 4/3 TM = 0.7735 + 1.6 MeV.
  LiteralSection mf5(5, 18);
  mf5.record(92235, 233, 0, 0, 1, 0)
      .tab1(linLin({1e-5, 2e7}, {1, 1}, 0, 0, 12))
      .tab1(linLin({1e-5, 2e7}, {1.2e6, 1.2e6}, 1.0294e6, 0.5176e6));
  AceMaterial m = ironWith({mf5.done()});
  const ReactionEnergyLaws laws = reactionEnergyLaws(m, {18, 1.93e8}, {});
  ASSERT_EQ(laws.laws.size(), 1u);
  EXPECT_EQ(laws.laws[0].law, 4);
  EXPECT_NEAR(meanOutgoingEnergy(laws, 1e6), 2.3735e6, 2.3735e6 * 2e-3);
}

TEST(EnergyBlock, KalbachMannContinuumIsLaw44) {
  // One outgoing energy interval at each incident energy, r and a given (NA 2).
  LiteralSection mf6(6, 16);
  mf6.record(26056, kIron, 0, 2, 1, 0).tab1(linLin({1e7, 2e7}, {2, 2}, 1, 1, 1)).tab2(2, 0, 2, 2);
  for (const double e : {1e7, 2e7}) mf6.list(0, e, 0, 2, 2, {0, 1e-6, 0.1, 0.5, 1e6, 1e-6, 0.2, 0.6});
  const EnergyBlock b = buildEnergyBlock(ironWith({mf6.done()}), {{16, -1.1e7}});
  EXPECT_EQ(b.dlw[1], 44);
  const auto idat = static_cast<std::size_t>(b.dlw[2]) - 1;
  // NR 0, NE 2, E(2), L(2); at L(1): INTT 2, NP 2, E', PDF, CDF, R, A.
  EXPECT_EQ(b.dlw[idat], 0);
  EXPECT_EQ(b.dlw[idat + 1], 2);
  const auto first = static_cast<std::size_t>(b.dlw[idat + 4]) - 1;
  const auto from = b.dlw.begin() + static_cast<std::ptrdiff_t>(first);
  expectWords({from, from + 12}, {2, 2, 0, 1, 1, 1, 0, 1, 0.1, 0.2, 0.5, 0.6});
}

TEST(EnergyBlock, AKalbachMannSpectrumRisingFromZeroRisesAsTheRootOfTheEnergy) {
  // From 0 at E' = 0 to its first point at 100 eV: points at 50 and 25 eV (below 50 eV the
  // last), the density and r as sqrt(E' / 100 eV): r 0.2 at 100 eV is 0.1 at 25 eV.
  LiteralSection mf6(6, 16);
  mf6.record(26056, kIron, 0, 2, 1, 0).tab1(linLin({1e7, 2e7}, {2, 2}, 1, 1, 1)).tab2(2, 0, 2, 2);
  for (const double e : {1e7, 2e7}) mf6.list(0, e, 0, 1, 3, {0, 0, 0.3, 100, 2e-3, 0.2, 1000, 0, 0.5});
  const EnergyBlock b = buildEnergyBlock(ironWith({mf6.done()}), {{16, -1.1e7}});
  const auto idat = static_cast<std::size_t>(b.dlw[2]) - 1;
  const auto first = static_cast<std::size_t>(b.dlw[idat + 4]) - 1;
  EXPECT_EQ(b.dlw[first + 1], 5);  // NP
  const auto from = b.dlw.begin() + static_cast<std::ptrdiff_t>(first + 2);
  expectWords({from, from + 5}, {0, 25e-6, 50e-6, 100e-6, 1000e-6});
  const std::vector<double> pdf(from + 5, from + 10), r(from + 15, from + 20);
  EXPECT_NEAR(pdf[1] / pdf[3], 0.5, 1e-12);
  EXPECT_NEAR(pdf[2] / pdf[3], std::sqrt(0.5), 1e-12);
  expectWords(r, {0.3, 0.1, 0.2 * std::sqrt(0.5), 0.2, 0.5});
}

TEST(EnergyBlock, LaboratoryAngleEnergyBecomesEnergyThenAngle) {
  // MF 6 LAW 7: f(mu, E') = w(mu) g(E'), w 0.3, 0.5, 0.7 at mu -1, 0, 1 (integral 1), g a
  // triangle on 0, 1, 2 MeV. Law 61: at E' = 1 MeV the density 1 per MeV, its cosines
  // 0.3, 0.5, 0.7; at E' = 0 (f zero at every cosine) isotropic.
  LiteralSection mf6(6, 16);
  mf6.record(26056, kIron, 0, 1, 1, 0).tab1(linLin({1e7, 2e7}, {2, 2}, 1, 1, 7)).tab2(2);
  for (const double e : {1e7, 2e7}) {
    mf6.tab2(3, e);
    for (const auto& [mu, w] : {std::pair{-1.0, 0.3}, {0.0, 0.5}, {1.0, 0.7}})
      mf6.tab1(linLin({0, 1e6, 2e6}, {0, w * 1e-6, 0}, 0, mu));
  }
  const EnergyBlock b = buildEnergyBlock(ironWith({mf6.done()}), {{16, -1.1e7}});
  EXPECT_EQ(b.dlw[1], 61);
  const auto idat = static_cast<std::size_t>(b.dlw[2]) - 1;
  const auto first = static_cast<std::size_t>(b.dlw[idat + 4]) - 1;
  // INTT 2, NP 3, E', PDF, CDF, LC(3).
  const auto from = b.dlw.begin() + static_cast<std::ptrdiff_t>(first);
  expectWords({from, from + 11}, {2, 3, 0, 1, 2, 0, 1, 0, 0, 0.5, 1});
  const auto middle = static_cast<std::size_t>(b.dlw[first + 12]) - 1;
  expectWords({b.dlw.begin() + static_cast<std::ptrdiff_t>(middle), b.dlw.begin() + static_cast<std::ptrdiff_t>(middle + 8)},
              {2, 3, -1, 0, 1, 0.3, 0.5, 0.7});
  const auto low = static_cast<std::size_t>(b.dlw[first + 11]) - 1;
  expectWords({b.dlw.begin() + static_cast<std::ptrdiff_t>(low), b.dlw.begin() + static_cast<std::ptrdiff_t>(low + 6)},
              {2, 2, -1, 1, 0.5, 0.5});
}

TEST(EnergyBlock, WhatNoLawTakesIsRefusedByName) {
  // Two neutron products of one reaction (TYR counts one), MF 5 LF 5, a spectrum of one point.
  LiteralSection mf6(6, 16);
  mf6.record(26056, kIron, 0, 2, 2, 0);
  for (int k = 0; k < 2; ++k) mf6.tab1(linLin({1e7, 2e7}, {1, 1}, 1, 1, 3));
  LiteralSection mf5(5, 18);
  mf5.record(92235, 233, 0, 0, 1, 0).tab1(linLin({1e-5, 2e7}, {1, 1}, 0, 0, 5)).tab1(linLin({1e-5, 2e7}, {1e6, 1e6})).tab1(linLin({0, 1}, {1, 1}));
  LiteralSection mf5b(5, 17);
  mf5b.record(92235, 233, 0, 0, 1, 0).tab1(linLin({1e-5, 2e7}, {1, 1}, 0, 0, 1)).tab2(2);
  for (const double e : {1e-5, 2e7}) mf5b.tab1(linLin({1e6}, {1e-6}, 0, e));
  const AceMaterial m = ironWith({mf6.done(), mf5.done(), mf5b.done()});
  const auto message = [&](int mt) {
    try {
      buildEnergyBlock(m, {{mt, -1e7}});
    } catch (const TableFailure& failure) {
      return failure.message;
    }
    return std::string();
  };
  EXPECT_EQ(message(16), "MF 6 MT 16: the section gives 2 neutron products; one is converted");
  EXPECT_EQ(message(18), "MF 5 MT 18: LF 5 (general evaporation) has no ACE law here");
  EXPECT_EQ(message(17), "MF 5 MT 17: the spectrum at 1e-05 eV has fewer than two outgoing energies");
}

TEST(EnergyLaws, AContinuumsMeanEnergyIsItsDensitysMoment) {
  // LAW 7 with a triangle on 0, 0.4, 1 MeV at every cosine: the mean is (0 + 0.4 + 1) / 3 MeV
  // in the laboratory (the intervals' midpoints would give 0.5).
  LiteralSection mf6(6, 16);
  mf6.record(26056, kIron, 0, 1, 1, 0).tab1(linLin({1e7, 2e7}, {2, 2}, 1, 1, 7)).tab2(2);
  for (const double e : {1e7, 2e7}) {
    mf6.tab2(2, e);
    for (const double mu : {-1.0, 1.0}) mf6.tab1(linLin({0, 0.4e6, 1e6}, {0, 1e-6, 0}, 0, mu));
  }
  const ReactionEnergyLaws laws = reactionEnergyLaws(ironWith({mf6.done()}), {16, -1.1e7}, {});
  EXPECT_NEAR(meanOutgoingEnergy(laws, 1.5e7), 1.4e6 / 3, 1e-3);
}

// MF 12 of capture: one 6 MeV line, one photon a capture.
SectionText captureLine() {
  return LiteralSection(12, 102).record(26056, kIron, 1, 0, 1, 0).tab1(linLin({1e-5, 2e7}, {1, 1}, 6e6, 0, 2)).done();
}

TEST(Heating, CaptureKeepsTheRecoilWhereItsPhotonsAreKnown) {
  // E / (A + 1) + E_g^2 / (2 (A + 1) m_n c^2): 6 MeV photons give 339.876 eV.
  const AceMaterial m = ironWith({captureLine()});
  const std::vector<double> grid = {1e-5, 1e3, 1e6}, sigma = {2, 1, 0.5};
  const Heating h = computeHeating(m, grid, {{102, 7.646e6, 7.646e6, &sigma}}, nullptr);
  for (std::size_t k = 0; k < grid.size(); ++k) {
    const double recoil = grid[k] / (kIron + 1) + 339.87605;
    EXPECT_NEAR(h.kerma[0][k], sigma[k] * recoil, 1e-5 * sigma[k] * recoil) << k;
    EXPECT_NEAR(h.numbers[k], recoil * 1e-6, 1e-5 * recoil * 1e-6) << k;
  }
}

TEST(Heating, WithoutPhotonFilesTheirEnergyStaysAndGasIsCounted) {
  // (n,alpha) with Q = 2 MeV: E + Q deposited; its alphas are MT 207.
  const AceMaterial m = ironWith({});
  const std::vector<double> grid = {1e6, 2e6}, sigma = {0.1, 0.2};
  const Heating h = computeHeating(m, grid, {{107, 2e6, 2e6, &sigma}}, nullptr);
  EXPECT_DOUBLE_EQ(h.kerma[0][0], 0.1 * 3e6);
  EXPECT_DOUBLE_EQ(h.kerma[0][1], 0.2 * 4e6);
  ASSERT_EQ(h.gas.size(), 1u);
  EXPECT_EQ(h.gas[0].mt, 207);
  EXPECT_EQ(h.gas[0].sigma, sigma);
}

TEST(Heating, FissionWithAnEnergyReleaseDepositsItsFragmentsAndPromptPhotons) {
  // MF 1 MT 458 (NPLY 0): EFR 169.13 MeV + EGP 6.6 MeV stay, whatever E; without photon files
  // for fission its prompt photons' energy stays with the fragments'.
  const std::vector<double> release = {169.13e6, 0, 4.838e6, 0, 7.4e3, 0, 6.6e6, 0, 6.33e6, 0,
                                       6.5e6, 0, 8.75e6, 0, 193.4054e6, 0, 202.1554e6, 0};
  AceMaterial m = ironWith({LiteralSection(1, 458).record(92235, 233, 0, 0, 0, 0).list(0, 0, 0, 0, 9, release).done()});
  m.awr = 233;
  const std::vector<double> grid = {1e-5, 1e6, 2e7}, sigma = {500, 1.2, 2.2};
  const Heating h = computeHeating(m, grid, {{18, 1.93e8, 1.93e8, &sigma}}, nullptr);
  for (std::size_t k = 0; k < grid.size(); ++k) EXPECT_NEAR(h.kerma[0][k], sigma[k] * 175.73e6, 1) << k;
  const ReactionDeposits deposits(m);
  EXPECT_NEAR(deposits.perReaction(18, 1.93e8, 1.93e8, 3e6, 1.5), 175.73e6, 1e-3);
}

TEST(Heating, PhotonsOfALumpedReactionLeaveTheTotal) {
  // A level at 1 MeV (MF 4 isotropic) whose photon MF 12 gives under MT 4 (the sum of the
  // levels, here the level alone): at 2 MeV the level leaves E - E'_lab, E'_lab = 0.964833
  // (2 - 1.0180613) MeV + 2 MeV / 56.367^2 = 948036.32 eV; MT 4's photon takes 1 MeV off the
  // total, which keeps the recoil, 51963.68 eV.
  AceMaterial m = ironWith({test::isotropicAngles(51, 2),
                            LiteralSection(12, 4).record(26056, kIron, 1, 0, 1, 0).tab1(linLin({1.0180613e6, 2e7}, {1, 1}, 1e6, 1e6, 2)).done()});
  m.crossSections[4] = linLin({1.0180613e6, 2e7}, {1, 1});
  const std::vector<double> grid = {2e6}, sigma = {1};
  const Heating h = computeHeating(m, grid, {{51, 0, -1e6, &sigma}}, nullptr);
  EXPECT_NEAR(h.kerma[0][0], 1051963.68, 0.01);
  EXPECT_NEAR(h.totalKerma[0], 51963.68, 0.01);
}

TEST(PhotonBlocks, ASumWhosePhotonsMF12GivesIsListedLastForTheYields) {
  // MT 4 (the sum of its level 51) is no reaction of MTR, but its photon multiplicity needs its
  // cross section: it comes last, with no neutrons, and YP names it.
  AceMaterial m = ironWith({test::isotropicAngles(51, 2),
                            LiteralSection(12, 4).record(26056, kIron, 1, 0, 1, 0).tab1(linLin({1.0180613e6, 2e7}, {1, 1}, 1e6, 1e6, 2)).done()});
  m.crossSections[4] = linLin({1.0180613e6, 2e7}, {1, 1}, -1e6, -1e6);
  m.crossSections[51] = linLin({1.0180613e6, 2e7}, {1, 1}, -1e6, -1e6);
  const std::vector<NeutronReaction> reactions = neutronReactions(m);
  ASSERT_EQ(reactions.size(), 2u);
  EXPECT_EQ(reactions[0].mt, 51);
  EXPECT_EQ(reactions[1].mt, 4);
  EXPECT_EQ(reactions[1].multiplicity, 0);
  EXPECT_TRUE(reactions[1].forPhotonYieldsOnly);
  const std::vector<double> grid = {2e6}, sigma = {1};
  const PhotonBlocks p = buildPhotonBlocks(m, grid, [&](std::int32_t mt) { return mt == 4 ? &sigma : nullptr; });
  EXPECT_EQ(p.yp, (std::vector<double>{1, 4}));
}

TEST(PhotonEmissions, TransitionProbabilitiesBecomeTheLinesOfTheLevelsCascade) {
  // Level 2 (2.085 MeV) goes to level 1 (0.847 MeV) 9 times in 10 and to the ground state once;
  // level 1 to the ground state, 99 % of it by a photon (LG 2). A decay of level 2 gives
  // 0.1 photons of 2.085 MeV, 0.9 of 1.238 MeV and 0.891 of 0.847 MeV, the most energetic first.
  const AceMaterial m = ironWith(
      {LiteralSection(12, 51).record(26056, kIron, 2, 2, 1, 0).list(0.847e6, 0, 0, 0, 1, {0, 1, 0.99}).done(),
       LiteralSection(12, 52).record(26056, kIron, 2, 2, 2, 0).list(2.085e6, 0, 0, 0, 2, {0.847e6, 0.9, 1, 0, 0.1, 1}).done()});
  std::vector<std::pair<double, double>> lines;  // energy, photons a reaction
  for (const PhotonEmission& p : photonEmissions(m))
    if (p.mt == 52) lines.emplace_back(p.energy.meanEnergy(1e7), p.values.y.front());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0].first, 2.085e6, 1e-3);
  EXPECT_NEAR(lines[0].second, 0.1, 1e-12);
  EXPECT_NEAR(lines[1].first, 1.238e6, 1e-3);
  EXPECT_NEAR(lines[1].second, 0.9, 1e-12);
  EXPECT_NEAR(lines[2].first, 0.847e6, 1e-3);
  EXPECT_NEAR(lines[2].second, 0.891, 1e-12);
}

TEST(PhotonBlocks, ACaptureLineIsAYieldOfTheCaptureCrossSectionAndLaw2) {
  const AceMaterial m = ironWith({captureLine()});
  const std::vector<double> grid = {1e-5, 1e6, 2e7}, sigma = {2, 1, 0.5};
  const PhotonBlocks p = buildPhotonBlocks(m, grid, [&](std::int32_t mt) { return mt == 102 ? &sigma : nullptr; });
  ASSERT_EQ(p.count(), 1);
  EXPECT_EQ(p.mtrp, std::vector<double>{102001});
  EXPECT_EQ(p.gpd, sigma);
  expectWords(p.sigp, {12, 102, 0, 2, 1e-11, 20, 1, 1});
  EXPECT_EQ(p.landp, std::vector<double>{0});
  EXPECT_EQ(p.ldlwp, std::vector<double>{1});
  // LNW 0, LAW 2, IDAT 10, NR 0, NE 2, E(2), P(2), LP 0, EG 6 MeV.
  expectWords(p.dlwp, {0, 2, 10, 0, 2, 1e-11, 20, 1, 1, 0, 6});
  EXPECT_EQ(p.yp, (std::vector<double>{1, 102}));
}

}  // namespace
}  // namespace xslibgen::ace

// The averages over fluctuating widths against integrals of the chi-square densities worked
// out on a fine grid: E[y / (y + s)] and E[y^2 / (y + s)] for 1 to 4 degrees of freedom, from
// a neutron width a thousand times the others (where a 24-point Gauss rule was 3 % off, and
// the capture of an unresolved range with it) to one a hundred times smaller.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/WidthFluctuations.hpp"

namespace xslibgen::test {
namespace {

TEST(WidthFluctuations, NeutronSharesMatchTheChiSquareIntegrals) {
  struct Case {
    int degrees;
    double s, first, second;
  };
  const Case cases[] = {
      {1, 0.001, 0.961347239, 0.999038653}, {1, 0.1, 0.68674782, 0.931325218},
      {1, 10.0, 0.0792148555, 0.207851445}, {1, 100.0, 0.00971403528, 0.0285964717},
      {2, 0.001, 0.993662126, 0.999006338}, {2, 0.1, 0.798535746, 0.920146425},
      {2, 10.0, 0.0843666606, 0.156333394}, {2, 100.0, 0.00980577133, 0.0194228673},
      {3, 0.001, 0.997197241, 0.999002803}, {3, 0.1, 0.839704821, 0.916029518},
      {3, 10.0, 0.0863580001, 0.136419999}, {3, 100.0, 0.00983710966, 0.0162890343},
      {4, 0.001, 0.998022603, 0.999001977}, {4, 0.1, 0.85973395, 0.914026605},
      {4, 10.0, 0.0874181984, 0.125818016}, {4, 100.0, 0.00985292717, 0.0147072826},
  };
  for (const Case& c : cases) {
    const physics::NeutronShares share = physics::neutronShares(c.degrees, c.s);
    EXPECT_NEAR(share.first, c.first, 1e-7 * c.first) << c.degrees << " " << c.s;
    EXPECT_NEAR(share.second, c.second, 1e-7 * c.second) << c.degrees << " " << c.s;
  }
  // Where the closed forms hand over to the series (s = 50), the two agree to 1e-7: the closed
  // form of the second loses digits to cancellation there, the series is cut at its smallest
  // term.
  for (int nu = 1; nu <= 4; ++nu) {
    const physics::NeutronShares below = physics::neutronShares(nu, 50 * (1 - 1e-12));
    const physics::NeutronShares above = physics::neutronShares(nu, 50 * (1 + 1e-12));
    EXPECT_NEAR(below.first, above.first, 1e-7 * above.first) << nu;
    EXPECT_NEAR(below.second, above.second, 1e-7 * above.second) << nu;
  }
}

TEST(WidthFluctuations, FissionFluctuationsAgreeWithTheRuleOfEitherWidth) {
  // Neutron and fission widths both Porter-Thomas: <GN GF / G> is symmetric in the two, so
  // integrating the neutron in closed form and the fission by the rule must give what the
  // reverse order gives.
  const double gn = 1e-3, gf = 0.4, gg = 0.04;
  const physics::WidthAverages a = physics::averageOverWidths(gn, 1, gg, gf, 1, 0, 0);
  const physics::WidthAverages b = physics::averageOverWidths(gf, 1, gg, gn, 1, 0, 0);
  EXPECT_NEAR(a.fission, b.fission, 1e-6 * a.fission);
  EXPECT_GT(a.capture, 0.0);
  EXPECT_LT(a.capture + a.fission, gn) << "no more than the neutron width";
}

}  // namespace
}  // namespace xslibgen::test

#pragma once
// The penetrability and shift factor of a channel of charged particles (Sommerfeld parameter
// eta > 0) at rho = k a: P_l = rho / (F_l^2 + G_l^2), S_l = rho (F_l F_l' + G_l G_l') /
// (F_l^2 + G_l^2), of the regular and irregular Coulomb functions F_l, G_l: rho times the
// imaginary and real parts of O'/O, the log derivative of the outgoing wave O = G + iF.
// From the classical turning point out, O'/O is Steed's continued fraction; under the
// barrier the wave is carried in from the turning point by the radial equation,
// u'' = (l (l + 1) / rho^2 + 2 eta / rho - 1) u, summed as its Taylor series over steps of at
// most half the distance to rho = 0. There G grows inward and F falls, so that |G + iF| (all
// that P and S need) keeps its digits: P and S to some 1e-12. eta = 0 gives the neutron's
// closed forms.

namespace xslibgen::physics {

struct CoulombValues {
  double penetrability, shift;
};

// Under a barrier no flux passes (P below the smallest double) P is 0 and S the growing
// wave's; `withShift` false leaves S 0 there, for a channel whose shift is not asked for.
// Bounded work for any eta and rho.
CoulombValues coulombChannel(int l, double eta, double rho, bool withShift = true);

// The Sommerfeld parameter of a pair of charges za, zb (in e), reduced mass mu (neutron masses)
// and centre-of-mass energy e (eV): za zb alpha sqrt(mu m_n c^2 / (2 e)).
double sommerfeldParameter(double za, double zb, double mu, double e);

}  // namespace xslibgen::physics

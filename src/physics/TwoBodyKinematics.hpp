#pragma once
// Two-body kinematics of a neutron scattered by a target of mass ratio A (to the neutron)
// leaving it in a level at -Q: the outgoing energy in the centre-of-mass frame is
// (A / (A + 1))^2 (E - (A + 1) / A |Q|), and in the laboratory frame it adds the motion of
// the centre of mass.

namespace xslibgen::physics {

struct LevelScattering {
  double threshold;  // (A + 1) / A |Q|: the incident energy at which the level opens
  double ratio;      // (A / (A + 1))^2
};

LevelScattering levelScattering(double awr, double q);

// The outgoing energy in the centre-of-mass frame at incident energy e (0 below threshold).
double levelEnergyCentreOfMass(const LevelScattering& level, double e);

// The mean outgoing energy in the laboratory frame for a mean centre-of-mass cosine muBar,
// for an outgoing particle of mass ratio 1 and a residual of mass ratio awr (a level):
// E' = E'_cm + E / (A + 1)^2 + 2 mu sqrt(E E'_cm) / (A + 1).
double labEnergyFromCentreOfMass(double awr, double e, double eCm, double muBar);

}  // namespace xslibgen::physics

#pragma once
// The reactions a table lists beside elastic scattering (MTR), with what LQR, TYR and SIG give
// of each: every MF 3 reaction that makes or loses neutrons, in the order the transport codes
// expect (those that emit neutrons first, each group by rising MT). Left out, as the
// processing code leaves them out: the sums MT 1, 3, 4 (where levels 51-91 give its parts), 10,
// 27 and 101, the partial fissions 19-21 and 38 where MT 18 is given, the sums 103-107 where
// their levels (600-849) are given, and the derived quantities of MT 151 and above 200 outside
// the charged-particle levels. Where MT 4 is the only inelastic reaction (no levels) it is
// kept: leaving it out would lose its neutrons, though the total holds it.
//
// TYR: 19 for fission (the neutrons are NU's), 0 for a reaction that emits no neutron, else
// the neutron multiplicity, negative where the neutrons' distribution is given in the centre
// of mass (MF 6 LCT 2 or 3 but for law 7; MF 4 LCT 2 where no MF 5 gives the energies, whose
// spectra are in the laboratory, as for the levels); an energy-dependent multiplicity (a
// neutron yield of MF 6 that is not constant) is a table in the DLW block, TYR 100 + its
// place there, signed as the frame.

#include <cstdint>
#include <optional>
#include <vector>

#include "ace/AceMaterial.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

struct NeutronReaction {
  int mt = 0;
  double qMeV = 0;  // QI of MF 3
  int multiplicity = 0;  // 19 fission, 0 none, else the neutrons emitted (when constant)
  bool centreOfMass = false;
  std::optional<Tab1Record> yield;  // an energy-dependent multiplicity (eV)
  const Tab1Record* crossSection = nullptr;
  bool forPhotonYieldsOnly = false;  // a sum (MT 3, 4) listed for the photon multiplicities alone
  bool emitsNeutrons() const { return multiplicity != 0 || yield.has_value(); }
};

// The constant neutron multiplicity of a reaction by its MT (0 none, 19 fission, -1 given by
// the evaluation in MF 6, as for MT 5).
int neutronMultiplicity(int mt);

// A sum the list leaves out but photon multiplicities of MF 12 need (MT 3, 4) comes last, TYR
// 0, as the processing code lists it for YP.
//
// Throws TableFailure (a neutron-emitting reaction with no MF 4 or MF 6 for its neutrons) or
// SectionFault (such a section that does not read).
std::vector<NeutronReaction> neutronReactions(const AceMaterial& material);

}  // namespace xslibgen::ace

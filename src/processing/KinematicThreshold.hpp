#pragma once
// A threshold reaction's first energy at its kinematic threshold, as the processing codes put
// it: a reaction of Q value QI < 0 on a target of AWR neutron masses cannot open below
// -QI (AWR + 1) / AWR (the energy in the laboratory at which the centre of mass has -QI). An
// evaluation that starts the reaction a hair below (its first energy rounded down to the
// digits of an 11-column field) has its first energy moved up to that threshold as the
// processing code puts it: rounded to seven significant digits and raised by one in the
// seventh, so that the value written lies above the threshold whatever the rounding (a first
// energy already there but under that value is moved too); the cross section is kept. Transport codes' table checks count a first energy below the threshold as an
// error.

#include <optional>
#include <string>

#include "endf/Tab1Record.hpp"

namespace xslibgen::processing {

// -QI (AWR + 1) / AWR to seven significant digits (or `significant`), plus one in the last;
// nothing unless QI < 0 and AWR > 0.
std::optional<double> kinematicThreshold(double qi, double awr, int significant = 7);

// Moves the first energy of `table` (an MF 3 TAB1 record, QI in C2) up to the kinematic
// threshold where it alone lies below (where the second does too, the table contradicts its Q
// value beyond what a move mends, and stays), and where its cross section there is zero or
// the move a hair (1e-5 of the energy). What was done ("its first energy 5766119 eV
// moved to 5766120 eV, just above the kinematic threshold ..."), or nothing.
// A reaction that resonance parameters make from its pair's threshold (an R-Matrix Limited
// range's inelastic or charged-particle pair) is moved to nine digits, as many as a field of
// the fixed form holds: at seven its first energy would lie up to a unit of the seventh digit
// above the threshold (1254163 eV for one at 1254161.6), and the resonances' values between
// would be cut off, where the processing code starts the reaction at its pair's threshold.
std::optional<std::string> moveToKinematicThreshold(Tab1Record& table, double awr,
                                                    int significant = 7);

}  // namespace xslibgen::processing

#pragma once
// Grid energies as a tape holds them: a pointwise table is written in ENDF-6 fields (nine
// significant digits from 0.1 eV to 1e9 eV, seven outside), so that two energies closer than a
// unit of the last digit would be read back as one, a step that no one meant.

namespace xslibgen::physics {

// The energy halfway from a to b (0 < a < b) as a field writes it, or 0 where no energy lies
// between that a field writes apart from both: the interval is then as narrow as a tape holds.
double writtenMiddle(double a, double b);
// The same, told which ends are already energies as a field writes them (a middle found here, a
// seed taken as written): such an end cannot be written as the middle, and is not rounded again.
double writtenMiddle(double a, double b, bool aWritten, bool bWritten);

}  // namespace xslibgen::physics

#pragma once
// A whole table from a material: every block built and placed in the order the processing
// code places them (ESZ, NU, MTR, LQR, TYR, LSIG, SIG, LAND, AND, LDLW, DLW, the photon
// blocks, UNR, DNU, BDD, DNEDL, DNED), NXS and JXS filled for them. JXS(21) (FIS) is the
// fission cross section's place in SIG, JXS(22) the table's last word.
//
// ESZ: the one grid (every energy of the material's cross sections, MeV), the total (MT 1),
// the absorption (the sum of MT 102-117, the reactions that emit no particle the table
// follows; fission is not in it), the elastic (MT 2) and the heating numbers. SIG: for each
// reaction of MTR its first grid index IE (the last zero before its first value that is not
// zero, as the processing code starts a threshold), NE and the values from there to the end
// of the grid.

#include <string>
#include <vector>

#include "ace/AceMaterial.hpp"
#include "ace/AceTable.hpp"

namespace xslibgen::ace {

struct TableOptions {
  std::string suffix = "80c";  // the ZAID's, after its dot
  std::string date;            // "mm/dd/yy"
  std::string comment;         // line 2's first 70 columns
};

struct MadeTable {
  AceTable table;
  std::vector<std::string> notes;  // what was left out, and why
};

// "92235.80c": 1000 Z + A, plus 300 + 100 LISO for an excited state, as MCNP names them.
std::string zaidOf(double za, int excitedState, const std::string& suffix);

// Throws TableFailure or SectionFault for what the table cannot be made of.
MadeTable assembleTable(const AceMaterial& material, const TableOptions& options);

}  // namespace xslibgen::ace

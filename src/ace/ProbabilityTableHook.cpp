// The unresolved range's probability tables (UNR). Until their builder takes over here, a
// table is made without them.
#include "ace/BlockHooks.hpp"

namespace xslibgen::ace {

std::vector<double> probabilityTables(const AceMaterial&, const TableContext&) { return {}; }

}  // namespace xslibgen::ace

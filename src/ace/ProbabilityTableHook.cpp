// The unresolved range's probability tables (UNR) of a table, with the default 20 bands and
// 64 ladders.
#include "ace/BlockHooks.hpp"
#include "ace/ProbabilityTables.hpp"

namespace xslibgen::ace {

std::vector<double> probabilityTables(const AceMaterial& material, const TableContext& context) {
  return probabilityTables(material, context.notes, physics::LadderSamplingOptions{});
}

}  // namespace xslibgen::ace

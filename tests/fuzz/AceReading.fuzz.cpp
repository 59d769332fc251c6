// Any bytes as a type 1 ACE table: refused with a reason, or read into a table whose every
// block the layout check and the contents reader then walk without reading outside XSS; a
// table read is written again and reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ace/AceTable.hpp"
#include "ace/TableContents.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const xslibgen::ace::AceReading reading = xslibgen::ace::readTypeOne(text);
  if (!reading.table) {
    if (reading.error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  const xslibgen::ace::AceTable& table = *reading.table;
  (void)xslibgen::ace::layoutProblems(table);
  for (int k = 0; k < 5; ++k) (void)xslibgen::ace::eszArray(table, k);
  (void)xslibgen::ace::tableReactions(table);
  // Written again where its ZAID keeps a blank before it and its header's numbers fit their
  // columns (f12.6, i7, f11.0, i9: the format holds no others, and no table of ours has them),
  // it reads back the same.
  if (table.zaid.size() > 9 || !(std::abs(table.awr) < 9999) || !(std::abs(table.kT) < 1e99)) return 0;
  for (std::size_t k = 0; k < 16; ++k)
    if (table.iz[k] < -99999 || table.iz[k] > 999999 || !(std::abs(table.aw[k]) < 1e8))
      return 0;
  for (const std::int32_t n : table.nxs)
    if (n < -9999999 || n > 99999999) return 0;
  for (const std::int32_t n : table.jxs)
    if (n < -9999999 || n > 99999999) return 0;
  const xslibgen::ace::AceReading again = xslibgen::ace::readTypeOne(xslibgen::ace::typeOneText(table));
  if (!again.table || again.table->xss.size() != table.xss.size() ||
      again.table->nxs != table.nxs || again.table->jxs != table.jxs)
    std::abort();
  return 0;
}

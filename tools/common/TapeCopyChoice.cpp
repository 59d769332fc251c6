/*
 * Settles which temperature's copy of a material `index` gives, and returns the words for the
 * user: a note when the first of several is taken unasked, a refusal when the index has none that
 * fits.
 */
#include "common/TapeCopyChoice.hpp"

#include <vector>

#include "io/ShortNumber.hpp"

namespace xslibgen::tools {

CopyChosen chooseCopy(TapeIndex& index, const std::string& file, std::int32_t mat,
                      std::optional<double> kelvin, bool orBelow, const std::string& taken) {
  CopyChosen chosen;
  const std::vector<double> kelvins = index.temperatures(mat);
  // A MAT with no copies gives neither text; the caller must notice it is absent.
  if (kelvins.empty()) return chosen;
  if (!kelvin) {
    if (kelvins.size() > 1)
      chosen.note = temperaturesText(file, mat, kelvins) + "; the first is the one " + taken +
                    " (--temperature chooses)";
    return chosen;
  }
  // One copy: its temperature is the processing's to take or refuse, not the choice's.
  if (kelvins.size() == 1 && orBelow) return chosen;
  if (!index.useTemperature(mat, *kelvin, orBelow))
    chosen.refusal = temperaturesText(file, mat, kelvins) + ", not at " +
                     (orBelow ? "or below " : "") + shortNumber(*kelvin) + " K";
  return chosen;
}

}  // namespace xslibgen::tools

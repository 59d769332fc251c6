#pragma once
// The generator's own console records: the banner, the progress record of a section and the
// damaged-input warning.

#include <cstdint>
#include <string>

namespace xslibgen {

void showBanner();
// " Processing:  MAT= 325 MF= 1 MT=451": 35 characters.
std::string progressRecord(std::int32_t mat, std::int32_t mf, std::int32_t mt);
void showProgress(std::int32_t mat, std::int32_t mf, std::int32_t mt);
void showDamagedInputWarning();

}  // namespace xslibgen

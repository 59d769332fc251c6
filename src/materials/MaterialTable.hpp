#pragma once
// The 42 materials of the library, in the order in which the compact input holds them and the
// library is written: for each, the ZA its lines must carry and the MAT the library gives it.

#include <array>
#include <cstdint>

namespace xslibgen {

struct MaterialEntry {
  std::int32_t index;  // 1 to 42
  float za;            // 1000 * Z + A, A = 0 for a natural element; exact in single precision
  std::int32_t mat;
};

class MaterialTable {
 public:
  static constexpr std::int32_t kSize = 42;

  // Row `index`, 1 to kSize.
  static const MaterialEntry& entry(std::int32_t index);
};

}  // namespace xslibgen

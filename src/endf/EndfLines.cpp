#include "endf/EndfLines.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace xslibgen {

void EndfLines::reserve(std::size_t lines) {
  text_.reserve(lines * kColumns);
  kinds_.reserve(lines);
#ifdef MADV_HUGEPAGE
  // A copy of a material takes megabytes, each page of which is touched once as its lines are
  // written: in pages of 2 MiB where the kernel has them, a few faults instead of thousands.
  constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
  const auto begin = reinterpret_cast<std::uintptr_t>(text_.data());
  const std::uintptr_t from = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t to = (begin + text_.capacity()) & ~(kHugePage - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

}  // namespace xslibgen

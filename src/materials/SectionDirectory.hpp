#pragma once
// The section directory of one material, read from the directory lines of its section 451:
// entry 1 describes section 451 itself, entries 2 to NXC the data sections in library order.
// It holds as many entries as the material has; real evaluations list dozens of sections.

#include <cstdint>
#include <vector>

namespace xslibgen {

struct SectionEntry {
  std::int32_t mf;
  std::int32_t mt;
  std::int32_t nc;  // lines of the section in the compact input; for entry 1 as rewritten
};

class SectionDirectory {
 public:
  void clear() { entries_.clear(); }
  void add(const SectionEntry& entry) { entries_.push_back(entry); }
  std::int32_t size() const { return static_cast<std::int32_t>(entries_.size()); }
  // Entry j, 1-based as ENDF-6 counts them.
  const SectionEntry& entry(std::int32_t j) const {
    return entries_[static_cast<std::size_t>(j - 1)];
  }

 private:
  std::vector<SectionEntry> entries_;  // its capacity is kept from material to material
};

}  // namespace xslibgen

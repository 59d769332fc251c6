#pragma once
// Follows the sections of one material of a library against the directory of its section 451:
// NXC entries, each giving the MF, MT and line count NC of one section, section 451 first. A
// processed material (LRP 2) is held to the order of its directory but not to its counts: the
// processing code that adds sections to a pointwise tape leaves the NC of section 451 and of
// what it added short, and no reader uses them; such counts are only counted, for a note.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xslibgen {

class SectionListCheck {
 public:
  void startMaterial();
  // Line k (0-based) of section 451; a problem with the line, or nothing.
  std::optional<std::string> descriptiveLine(std::int64_t k, std::string_view line);
  // The material's next section has ended after `lines` lines (its section end not counted);
  // without a count, only its place in the directory is judged.
  std::optional<std::string> sectionEnded(std::int32_t mf, std::int32_t mt,
                                          std::optional<std::int64_t> lines);
  // The material has ended: a problem when its directory lists sections that never came.
  std::optional<std::string> materialEnded() const;
  // The sections of processed materials, over all materials so far, whose NC was not their
  // line count.
  std::int64_t processedCountsAccepted() const { return processedCountsAccepted_; }

 private:
  struct Entry {
    std::int32_t mf, mt, nc;
  };
  std::int32_t nwd_ = 0;
  std::int32_t nxc_ = 0;
  std::vector<Entry> entries_;
  std::size_t sectionsSeen_ = 0;
  bool processed_ = false;
  std::int64_t processedCountsAccepted_ = 0;
};

}  // namespace xslibgen

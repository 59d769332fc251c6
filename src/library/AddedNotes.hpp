#pragma once
// The six comment lines that xslibgen adds to the text of each material's section 451 (a
// blank comment line, a rule line, the two note lines, a rule line, a blank comment line,
// right after the material's own text), with NWD and the NC of the first directory line each
// raised by 6. Recognising them lets a material be taken out of a library as the evaluation
// was distributed: the six lines dropped and the two counts lowered again.
//
// The lines are recognised by their columns 1-66 alone, which are fixed texts; the section's
// lines are given in order, and only when the six stand where NWD puts them, each as the
// generator writes it, are they taken for its.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xslibgen {

inline constexpr std::int32_t kAddedNoteLines = 6;

// Columns 1-66 of added line k (0 to 5).
std::string_view addedNoteColumns(int k);

class AddedNotes {
 public:
  // Line `k` (0-based) of section 451.
  void look(std::int64_t k, std::string_view line);
  // After the section's text lines have been given: whether all six stand in place.
  bool present() const { return matched_ == kAddedNoteLines; }

  // What to make of line k of the section once the six are known to be present.
  enum class Action { Keep, Drop, LowerCount };
  Action action(std::int64_t k) const;

 private:
  std::int64_t nwd_ = -1;  // as line 4 gives it; -1 before that line
  int matched_ = 0;
};

// Columns 1-66 of `line` with field 5 (NWD on line 4, NC on a directory line) lowered by the
// six added lines, written as the integer field rule writes it; empty when field 5 holds no
// integer.
std::optional<std::string> withCountLowered(std::string_view line);

}  // namespace xslibgen

/*
 * Reads one material of a library in two passes, each seeking to the material's first line by
 * itself. The first pass, look(), walks section 451 to fill in the facts that name the material
 * and to find the added comment lines. The second, copy(), uses those facts to pass the lines on
 * to a tape until the material end line. With the added lines to be left out, copy() depends on
 * look() having filled the same facts before. Both passes return nothing on success.
 */
#include "extract/MaterialCopy.hpp"

#include <cmath>
#include <cstring>

#include "endf/DescriptiveSection.hpp"
#include "endf/LineColumns.hpp"

namespace xslibgen {
namespace {

// 0-based lines of section 451 and the fields that name the material.
constexpr std::int64_t kLisoLine = 1;  // [ELIS, STA, LIS, LISO, 0, NFOR]
// Fields count from 1, unlike the lines, which count from 0: LISO is the fourth field of the
// second line.
constexpr int kLisoField = 4;
constexpr std::int64_t kNsubLine = 2;  // [AWI, EMAX, LREL, 0, NSUB, NVER]
constexpr int kNsubField = 5;
constexpr std::size_t kTagWidth = 9;  // MAT, MF, MT: columns 67-75

bool isDescriptive(const LineId& id) {
  return id.mf == descriptive::kMf && id.mt == descriptive::kMt && kindOf(id) == LineKind::Record;
}

}  // namespace

CopyFailure MaterialCopy::unsound(const std::string& what) const {
  return {false, libraryPath_ + ":" + std::to_string(library_.lineNumber()) + ": " + what};
}

CopyFailure MaterialCopy::readTrouble() const {
  return {true, libraryPath_ + ": " + library_.status().reason()};
}

std::optional<CopyFailure> MaterialCopy::look(MaterialFacts& facts) {
  if (const IoStatus status = library_.seekTo(facts.start.offset, facts.start.line - 1);
      !status.ok())
    return CopyFailure{true, libraryPath_ + ": " + status.reason()};
  // k is the line's place within section 451. The loop ends at the first line that is no record of
  // that section; meeting one at k 0 means the start does not point at this material.
  for (std::int64_t k = 0;; ++k) {
    const auto record = library_.next();
    if (!record) {
      if (!library_.status().ok()) return readTrouble();
      return unsound("the library ends inside section 451 of " + matName(facts.mat));
    }
    const std::optional<LineId> id = readLineId(*record);
    if (!id || id->mat != facts.mat || !isDescriptive(*id)) {
      if (k == 0) return unsound(matName(facts.mat) + " does not begin with its section 451");
      return std::nullopt;
    }
    if (k == 0) {
      const auto za = readRealField(*record, descriptive::kZaField);
      // The upper bound keeps the rounded value within 32 bits; a NaN or an infinity is refused
      // before lround() sees it.
      if (!za || !std::isfinite(*za) || *za < 0 || *za > 1e9f)
        return unsound("the head record of " + matName(facts.mat) + " holds no ZA");
      facts.za = static_cast<std::int32_t>(std::lround(*za));
    }
    // A field that cannot be read counts as 0, the ground state.
    if (k == kLisoLine) facts.liso = readIntegerField(*record, kLisoField).value_or(0);
    if (k == kNsubLine) facts.nsub = readIntegerField(*record, kNsubField).value_or(0);
    facts.notes.look(k, *record);
  }
}

std::optional<CopyFailure> MaterialCopy::copy(const MaterialFacts& facts, bool original,
                                              StandardTape& tape) {
  if (const IoStatus status = library_.seekTo(facts.start.offset, facts.start.line - 1);
      !status.ok())
    return CopyFailure{true, libraryPath_ + ": " + status.reason()};
  const bool dropNotes = original && facts.notes.present();
  // Columns 67-75 of the line before, when it was a data line: a line that carries the same
  // is the next of its section, taken without reading its numbers.
  char tag[kTagWidth];
  bool tagHeld = false;
  std::int64_t descriptiveLine = 0;
  for (;;) {
    // Asked at each line, so that a failed write ends the copy instead of reading on to the
    // material's end.
    if (tape.failed()) return CopyFailure{true, *tape.failure()};
    const auto record = library_.next();
    if (!record) {
      if (!library_.status().ok()) return readTrouble();
      return unsound("the library ends inside " + matName(facts.mat) +
                     ", before its material end line");
    }
    const std::string_view line = *record;
    // Equal tags mean the same MAT, MF and MT as a line already found to be a record of this
    // material, so none of the checks below need repeating.
    if (tagHeld && line.size() >= kCopiedColumns + kTagWidth &&
        std::memcmp(line.data() + kCopiedColumns, tag, kTagWidth) == 0) {
      tape.sameSectionLine(line);
      continue;
    }
    tagHeld = false;
    const std::optional<LineId> id = readLineId(line);
    if (!id)
      return unsound("columns 67-75 do not hold MAT, MF and MT, inside " + matName(facts.mat));
    const LineKind kind = kindOf(*id);
    // Tested before the MAT comparison: a material end line carries MAT 0 and would be refused
    // there.
    if (kind == LineKind::MaterialEnd) {
      tape.materialLine(line, *id);
      return std::nullopt;
    }
    if (id->mat != facts.mat)
      return unsound(matName(id->mat) + " where " + matName(facts.mat) +
                     " has not ended: no material end line");
    if (isDescriptive(*id)) {
      // Dropped lines are counted too, because action() takes the line's place in the library, the
      // same numbering look() used.
      const std::int64_t k = descriptiveLine++;
      if (dropNotes) {
        const AddedNotes::Action action = facts.notes.action(k);
        if (action == AddedNotes::Action::Drop) continue;
        if (action == AddedNotes::Action::LowerCount) {
          const std::optional<std::string> lowered = withCountLowered(line);
          if (!lowered) return unsound("the count in field 5 is no integer");
          // The text comes from the lowered line, but MAT, MF and MT still come from the line as
          // read.
          tape.materialLine(*lowered, line, *id);
          continue;
        }
      }
      tape.materialLine(line, *id);
      continue;  // section 451 is read line by line
    }
    tape.materialLine(line, *id);
    // Only a record long enough to hold the whole tag sets it; end lines and short lines go
    // through the full checks.
    if (kind == LineKind::Record && line.size() >= kCopiedColumns + kTagWidth) {
      std::memcpy(tag, line.data() + kCopiedColumns, kTagWidth);
      tagHeld = true;
    }
  }
}

}  // namespace xslibgen

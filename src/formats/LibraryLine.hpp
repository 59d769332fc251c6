#pragma once
// Reading a library line back: the MAT, MF, MT and NS of columns 67-80, and which of the
// ENDF-6 control records (section, file, material or tape end) a line is.

#include <cstdint>
#include <optional>
#include <string_view>

namespace xslibgen {

// NS above 99999 and library positions above 999999 do not fit their columns, which then hold
// asterisks; such a field reads as this value.
inline constexpr std::int32_t kBeyondColumns = -1;

struct LineId {
  std::int32_t mat;
  std::int32_t mf;
  std::int32_t mt;
  std::int32_t ns;
};

enum class LineKind { Record, SectionEnd, FileEnd, MaterialEnd, TapeEnd };

// The numbers of columns 67-80 (NS may be kBeyondColumns); empty when the line is shorter than 80
// characters or a column does not hold an integer.
std::optional<LineId> readLineId(std::string_view line);

// The fields of a directory file line: position (columns 1-6, or kBeyondColumns), MAT (7-11),
// MF (12-14) and MT (15-18); empty when one of them does not hold an integer.
struct DirectoryLineFields {
  std::int32_t position;
  std::int32_t mat;
  std::int32_t mf;
  std::int32_t mt;
};
std::optional<DirectoryLineFields> readDirectoryLine(std::string_view line);

// SEND has MT 0 in a section of a file; FEND MF 0 and MT 0; MEND MAT 0; TEND MAT -1.
LineKind kindOf(const LineId& id);

}  // namespace xslibgen

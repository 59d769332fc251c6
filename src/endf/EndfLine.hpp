#pragma once
// Reading ENDF-6 lines back: the MAT, MF, MT and NS of columns 67-80, the integer fields of a
// record, and which of the ENDF-6 control records (section, file,
// material or tape end) a line is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "endf/LineColumns.hpp"

namespace xslibgen {

// NS above 99999 and library positions above 999999 do not fit their columns, which then hold
// asterisks; such a field reads as this value.
inline constexpr std::int32_t kBeyondColumns = -1;
// NS of a line whose columns 76-80 are blank or absent, as on many tapes as distributed.
inline constexpr std::int32_t kNoSequenceNumber = -2;

struct LineId {
  std::int32_t mat;
  std::int32_t mf;
  std::int32_t mt;
  std::int32_t ns;  // or kBeyondColumns, kNoSequenceNumber
};

enum class LineKind { Record, SectionEnd, FileEnd, MaterialEnd, TapeEnd };

// The numbers of columns 67-80. MAT, MF and MT must each hold an integer with at least one
// digit (a line that ends before column 75 is read as if blank-filled); NS may be absent.
// Empty when the line carries no such numbers.
std::optional<LineId> readLineId(std::string_view line);
// The NS of columns 76-80 alone, as readLineId reads it (kNoSequenceNumber when blank or
// absent); empty when it is no number.
std::optional<std::int32_t> readSequenceNumber(std::string_view line);
// The same for the usual case, inline for the loops that read every line: NS in columns 76-80
// of a line of 80 or more, digits to column 80 after any leading blanks (as ENDF-6 writes it,
// right-justified), at least one digit. Otherwise -3: use readSequenceNumber.
inline std::int32_t sequenceNumberInPlace(std::string_view line) {
  constexpr std::int32_t kOther = -3;
  if (line.size() < 80) return kOther;
  std::int32_t value = 0;
  std::size_t first = 75;
  while (first < 79 && line[first] == ' ') ++first;
  for (std::size_t k = first; k < 80; ++k) {
    const unsigned digit = static_cast<unsigned char>(line[k]) - unsigned{'0'};
    if (digit > 9) return kOther;
    value = value * 10 + static_cast<std::int32_t>(digit);
  }
  return value;
}

// Integer field n (1 to 6, columns 11 (n - 1) + 1 to 11 n) of a record; empty when it does
// not hold an integer.
std::optional<std::int32_t> readIntegerField(std::string_view line, int n);
// Real field n, in single precision; empty when it does not hold a real.
std::optional<float> readRealField(std::string_view line, int n);
// Real field n in double precision.
std::optional<double> readDoubleField(std::string_view line, int n);
// The characters of field n as a numeric field takes them: blanks and TABs dropped.
std::string numericFieldText(std::string_view line, int n);

// The integer in the given columns of a line (blank reads as 0); empty when it holds none.
std::optional<std::int32_t> readColumns(std::string_view line, Columns columns);
// The same for a count: a field of asterisks (a count that did not fit) reads as kBeyondColumns.
std::optional<std::int32_t> readCount(std::string_view line, Columns columns);

// SEND has MT 0 in a section of a file; FEND MF 0 and MT 0; MEND MAT 0; TEND MAT -1.
LineKind kindOf(const LineId& id);

// "MF 3 MT 102", as messages name a section.
std::string sectionName(std::int32_t mf, std::int32_t mt);
// "MAT 9228", as messages name a material.
std::string matName(std::int32_t mat);

}  // namespace xslibgen

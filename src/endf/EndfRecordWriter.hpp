#pragma once
// ENDF-6 records written as lines of a section, columns 1-75 (a tape writer adds the sequence
// numbers): the six fields of 11 columns, MAT, MF and MT. A real is written with the most
// digits its field holds: nine significant in the fixed form (" 2250.00000", "-1.23456789")
// from 0.1 up to 1e9, where readers of every kind take it, else seven in the short exponent
// form (" 1.234567-5"; six with an exponent of two digits).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "endf/EndfLines.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen {

// The short exponent form alone (" 1.234567-5", "-1.23456-10"): with `signColumn` a positive
// value keeps its blank sign column (six digits after the point, five for an exponent of two
// digits), as most writers of ENDF-6 have it; without, it takes that column for one digit
// more where the exponent has two digits.
void putEndfExponentReal(char* out, double value, bool signColumn);

// The 11 columns of `value`, at `out` or as a string.
void putEndfReal(char* out, double value);
std::string endfRealField(double value);
// What a reader gets back from endfRealField(value).
double endfRealAsWritten(double value);
std::string endfIntegerField(std::int64_t value);

class SectionLines {
 public:
  // Lines of MAT, MF, MT appended to `out`.
  SectionLines(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::vector<std::string>& out);
  SectionLines(std::int32_t mat, std::int32_t mf, std::int32_t mt, EndfLines& out);

  // A CONT or HEAD record [C1, C2, L1, L2, N1, N2].
  void record(double c1, double c2, std::int64_t l1, std::int64_t l2, std::int64_t n1,
              std::int64_t n2);
  // Columns 1-66 as given (cut or blank-filled): a TEXT record, or a line kept as it was.
  void columns(std::string_view text);
  // A TAB1 record: its control line [C1, C2, L1, L2, NR, NP], the ranges and the points.
  void tab1(const Tab1Record& table);
  // The section end line [MAT, MF, 0].
  void end();

  std::size_t count() const { return count_; }  // the lines written so far, the end line too

 private:
  SectionLines(std::int32_t mat, std::int32_t mf, std::int32_t mt);
  // A new line of the section (or its end line), blank, its columns 67-75 in place.
  char* newLine(bool sectionEnd);

  std::vector<std::string>* strings_ = nullptr;  // one of the two is where the lines go
  EndfLines* lines_ = nullptr;
  std::string id_, endId_;  // columns 67-75 of its lines and of its end line
  LineKind kind_, endKind_;
  std::size_t count_ = 0;
};

// "9228 3102": columns 67-75 of a line of MAT, MF, MT.
std::string lineIdColumns(std::int32_t mat, std::int32_t mf, std::int32_t mt);

}  // namespace xslibgen

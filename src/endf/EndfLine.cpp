/*
 * Turns fixed columns of an ENDF-6 line into numbers. Integers go through readColumns, which tries
 * a quick in-place read and falls back on the general parser; readCount adds the asterisk case and
 * readIdentifier refuses blanks. readLineId joins these into the four ids, from which kindOf tells
 * the control records. Text that is no number comes back as an empty optional, and no state is
 * kept between calls.
 */
#include "endf/EndfLine.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "endf/LineColumns.hpp"
#include "endf/UsualFields.hpp"
#include "io/NumericFieldText.hpp"

namespace xslibgen {
namespace {

// substr clips a field that the line cuts short but throws when the start lies past the end, hence
// the test.
std::string_view fieldText(std::string_view line, Columns columns) {
  if (columns.first >= line.size()) return {};
  return line.substr(columns.first, static_cast<std::size_t>(columns.width));
}

// A field of blanks, then an optional minus and at most nine digits, up to its last column
// (integers as ENDF-6 writes them): read in place. Anything else takes the general route.
struct QuickInteger {
  // When false, value means nothing and the caller must parse the field again.
  bool taken = false;
  std::int32_t value = 0;
};
// "       -12" skips seven blanks, notes the minus and gathers 1, then 12, giving -12. A blank
// after the digits, as in "12 ", is no digit and leaves the field to the general route.
QuickInteger quickInteger(std::string_view field) {
  if (std::int32_t value; readUsualInteger(field, value)) return {true, value};
  std::size_t k = 0;
  while (k < field.size() && field[k] == ' ') ++k;
  const bool negative = k < field.size() && field[k] == '-';
  if (negative) ++k;
  const std::size_t digits = field.size() - k;
  // Nine digits reach at most 999999999, which fits 32 bits, so the loop cannot overflow.
  if (digits > 9) return {};
  std::int32_t value = 0;
  for (; k < field.size(); ++k) {
    const char c = field[k];
    if (c < '0' || c > '9') return {};
    value = value * 10 + (c - '0');
  }
  // A lone minus is not taken, whereas a wholly blank field passes as 0.
  if (negative && digits == 0) return {};
  return {true, negative ? -value : value};
}

bool holdsDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// MAT, MF and MT: a blank field is no number here (it would read as 0, an end line).
std::optional<std::int32_t> readIdentifier(std::string_view line, Columns columns) {
  if (!holdsDigit(fieldText(line, columns))) return std::nullopt;
  return readColumns(line, columns);
}

}  // namespace

std::optional<std::int32_t> readColumns(std::string_view line, Columns columns) {
  // The quick route needs the full width; a line that ends inside the field goes to
  // gatherNumericField.
  if (columns.first + static_cast<std::size_t>(columns.width) <= line.size()) {
    const QuickInteger quick =
        quickInteger(line.substr(columns.first, static_cast<std::size_t>(columns.width)));
    if (quick.taken) return quick.value;
  }
  std::size_t column = columns.first;
  const IntegerField field = parseIntegerText(gatherNumericField(line, column, columns.width));
  if (field.status != FieldStatus::Valid) return std::nullopt;
  return field.value;
}

// A count that did not fit its columns was written as asterisks: kBeyondColumns then.
std::optional<std::int32_t> readCount(std::string_view line, Columns columns) {
  const std::string_view field = fieldText(line, columns);
  // An empty or clipped field has no character other than an asterisk either, so the width is
  // tested too.
  if (field.size() == static_cast<std::size_t>(columns.width) &&
      field.find_first_not_of('*') == std::string_view::npos)
    return kBeyondColumns;
  return readColumns(line, columns);
}

// MAT, MF and MT must all be present, but a blank NS still gives an id, with kNoSequenceNumber.
std::optional<LineId> readLineId(std::string_view line) {
  const auto mat = readIdentifier(line, kMatColumns);
  const auto mf = readIdentifier(line, kMfColumns);
  const auto mt = readIdentifier(line, kMtColumns);
  if (!mat || !mf || !mt) return std::nullopt;
  const auto ns = readSequenceNumber(line);
  if (!ns) return std::nullopt;
  return LineId{*mat, *mf, *mt, *ns};
}

std::optional<std::int32_t> readSequenceNumber(std::string_view line) {
  // The in-place read accepts digits only, so a negative result can only mean that it declined.
  if (const std::int32_t ns = sequenceNumberInPlace(line); ns >= 0) return ns;
  // Blanks must be caught before readCount, which would return 0 for them.
  if (fieldText(line, kNsColumns).find_first_not_of(' ') == std::string_view::npos)
    return kNoSequenceNumber;
  return readCount(line, kNsColumns);
}

std::optional<std::int32_t> readIntegerField(std::string_view line, int n) {
  return readColumns(line, endfField(n));
}

std::string numericFieldText(std::string_view line, int n) {
  std::size_t column = endfField(n).first;
  return gatherNumericField(line, column, endfField(n).width);
}

std::optional<float> readRealField(std::string_view line, int n) {
  const RealField field = parseRealText(numericFieldText(line, n), 0);
  if (field.status != FieldStatus::Valid) return std::nullopt;
  return field.value;
}

std::optional<double> readDoubleField(std::string_view line, int n) {
  const Columns columns = endfField(n);
  // The view may be shorter than 11 characters, or empty, on a short line.
  const std::string_view field =
      line.size() > columns.first ? line.substr(columns.first, static_cast<std::size_t>(columns.width))
                                  : std::string_view();
  double usual;
  if (readUsualReal(field, usual)) return usual;  // nearly every field, inline
  const DoubleField read = readFieldReal(field);
  if (read.status != FieldStatus::Valid) return std::nullopt;
  return read.value;
}

// The order of the tests decides: MAT 0 MF 0 MT 0 is a material end although its MF and MT are 0
// as well, and MAT 9228 MF 0 MT 0 is a file end, not a section end.
LineKind kindOf(const LineId& id) {
  if (id.mat == -1) return LineKind::TapeEnd;
  if (id.mat == 0) return LineKind::MaterialEnd;
  if (id.mf == 0) return LineKind::FileEnd;
  if (id.mt == 0) return LineKind::SectionEnd;
  return LineKind::Record;
}

std::string matName(std::int32_t mat) { return "MAT " + std::to_string(mat); }

std::string sectionName(std::int32_t mf, std::int32_t mt) {
  return "MF " + std::to_string(mf) + " MT " + std::to_string(mt);
}

}  // namespace xslibgen

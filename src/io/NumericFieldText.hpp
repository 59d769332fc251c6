#pragma once
// The text of one numeric field and its conversion, kept free of any reporting so that every
// rule can be checked on its own: FieldCursor turns a failed status into the failure report.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xslibgen {

enum class FieldStatus {
  Valid,
  InvalidInteger,   // a character other than one leading sign and digits
  IntegerOverflow,  // magnitude of 2147483648 or more
  InvalidReal,      // not of the accepted real form
  RealOverflow,     // magnitude above the largest single-precision value
  RealIndefinite,   // the mantissa begins with two decimal points
};

struct IntegerField {
  std::int32_t value = 0;
  FieldStatus status = FieldStatus::Valid;
};

struct RealField {
  float value = 0.0f;
  FieldStatus status = FieldStatus::Valid;
};

struct DoubleField {
  double value = 0.0;
  FieldStatus status = FieldStatus::Valid;
};

// Takes the characters of one numeric field from `record`, starting at the 0-based `column`,
// examining at most `width` of them: blanks and TABs are consumed and dropped, a comma is
// consumed and ends the field, the record's end ends it unconsumed. `column` is left after the
// last character consumed.
std::string gatherNumericField(std::string_view record, std::size_t& column, int width);

// An optional sign and decimal digits; an empty text or a sign alone is 0.
IntegerField parseIntegerText(std::string_view text);

// The Fortran / ENDF-6 real forms: " 3.006000+3", "3.006E+3", "3.006D3", "3006.", "-1.5-1".
// A mantissa without a decimal point has its last `decimals` digits as decimals. The value is
// rounded to the nearest double and then to the nearest single-precision number.
RealField parseRealText(std::string_view text, int decimals);
// The same forms in double precision: the nearest double, RealOverflow beyond the double range.
DoubleField parseDoubleText(std::string_view text, int decimals);

// The usual ENDF-6 real of a whole field, read in place: blanks, an optional sign, digits with
// one decimal point, an exponent (a sign, or E or D and an optional sign, then digits) up to
// the field's last column, at most 15 significant digits and a power of ten within 10^22. The
// same value as gatherNumericField and parseDoubleText give; false for any other text, which
// they must then read.
bool readPlainReal(std::string_view field, double& value);

}  // namespace xslibgen

#pragma once
// Building the fields of a fixed-column record for output.
//
// An integer field is the decimal value right-justified in its width, blank-filled on the left,
// with a minus sign directly before the first digit of a negative value; a value whose text does
// not fit becomes a field of asterisks. A text field is the value's first w characters, or the
// value preceded by blanks to width w.

#include <cstdint>
#include <string>
#include <string_view>

namespace xslibgen {

// Writes the integer field of `width` columns for `value` into out[0, width).
void putInteger(char* out, std::int32_t value, int width);

// Writes the text field of `width` columns for `value` into out[0, width).
void putText(char* out, std::string_view value, int width);

class FieldCodec {
 public:
  static std::string formatInteger(std::int32_t value, int width);
  static std::string formatText(std::string_view value, int width);
};

}  // namespace xslibgen

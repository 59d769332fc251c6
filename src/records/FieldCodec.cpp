/*
 * Writes integers and texts right-justified into fields of exactly the given width. The put
 * functions fill the caller's buffer, which must have room for width characters, and add no
 * terminator; the format functions wrap them in a string of that size.
 */
#include "records/FieldCodec.hpp"

#include <cstring>

namespace xslibgen {

void putInteger(char* out, std::int32_t value, int width) {
  // "-2147483648" is the longest text a 32-bit value can need.
  char digits[11];
  int length = 0;
  // Work on the magnitude as unsigned so that the most negative value has one too.
  std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  // Digits are laid down from the right end of the buffer; the do loop gives zero its one digit.
  do {
    digits[sizeof digits - 1 - static_cast<unsigned>(length)] =
        static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++length;
  } while (magnitude != 0);
  if (value < 0) {
    digits[sizeof digits - 1 - static_cast<unsigned>(length)] = '-';
    ++length;
  }
  // A number that does not fit is never cut: 12345 at width 4 gives "****", while -5 gives "  -5".
  if (length > width) {
    std::memset(out, '*', static_cast<std::size_t>(width));
    return;
  }
  std::memset(out, ' ', static_cast<std::size_t>(width - length));
  std::memcpy(out + (width - length), digits + sizeof digits - static_cast<unsigned>(length),
              static_cast<std::size_t>(length));
}

void putText(char* out, std::string_view value, int width) {
  const auto w = static_cast<std::size_t>(width);
  // Too long a text keeps its leftmost characters: "ABCDE" at width 3 gives "ABC".
  if (value.size() >= w) {
    std::memcpy(out, value.data(), w);
    return;
  }
  const std::size_t pad = w - value.size();
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, value.data(), value.size());
}

std::string FieldCodec::formatInteger(std::int32_t value, int width) {
  std::string field(static_cast<std::size_t>(width), ' ');
  putInteger(field.data(), value, width);
  return field;
}

std::string FieldCodec::formatText(std::string_view value, int width) {
  std::string field(static_cast<std::size_t>(width), ' ');
  putText(field.data(), value, width);
  return field;
}

}  // namespace xslibgen

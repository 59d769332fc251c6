#include "io/FieldCodec.hpp"

#include <cstring>

namespace xslibgen {

void putInteger(char* out, std::int32_t value, int width) {
  // Digits from the right end of the field leftwards; this runs for every line written, so it
  // stays a plain loop without a scratch buffer. The magnitude is unsigned so that the most
  // negative value has one too.
  char* const first = out;
  char* p = out + width;
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  do {
    if (p == first) {  // more digits than columns
      std::memset(out, '*', static_cast<std::size_t>(width));
      return;
    }
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    if (p == first) {
      std::memset(out, '*', static_cast<std::size_t>(width));
      return;
    }
    *--p = '-';
  }
  while (p != first) *--p = ' ';
}

void putText(char* out, std::string_view value, int width) {
  const auto w = static_cast<std::size_t>(width);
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

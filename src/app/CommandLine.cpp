#include "app/CommandLine.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace xslibgen {

std::string DriveSpec::fileName(const char* baseName) const {
  std::string name(characters.begin(), characters.end());
  name += baseName;
  return name;
}

std::int16_t CommandLine::fetchArgument(int n, ArgumentBuffer& buffer) const {
  if (n < 0 || n >= argc_) return -1;
  const char* argument = argv_[n];
  const std::size_t length = std::strlen(argument);
  const std::size_t copied = std::min(length, buffer.size());
  std::copy_n(argument, copied, buffer.begin());
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(copied), buffer.end(), ' ');
  // The length is held in 16 bits; a longer argument (Linux allows 128 KiB) must still count as
  // too long rather than wrap round to a small or negative length.
  constexpr std::size_t kLargest = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(std::min(length, kLargest));
}

std::int32_t checkDriveSpec(const ArgumentBuffer& buffer, DriveSpec& drive) {
  drive.characters = {buffer[0], buffer[1]};
  if (buffer[1] != ':') return 1;
  return isDriveLetter(buffer[0]) ? 0 : 1;
}

}  // namespace xslibgen

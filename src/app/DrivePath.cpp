/*
 * Maps a drive-prefixed name to a host path, reading the environment afresh at each call.
 */
#include "app/DrivePath.hpp"

#include <cstdlib>

#include "app/CommandLine.hpp"

namespace xslibgen {

std::string hostPathFor(std::string_view fileName) {
  // The size test must come first, so that index 1 exists.
  if (fileName.size() < 2 || fileName[1] != ':' || !isDriveLetter(fileName[0]))
    return std::string(fileName);
  const char letter = fileName[0] >= 'a' ? static_cast<char>(fileName[0] - 'a' + 'A') : fileName[0];
  const std::string variable = std::string("XSLIBGEN_DRIVE_") + letter;
  const std::string_view baseName = fileName.substr(2);
  const char* directory = std::getenv(variable.c_str());
  if (directory == nullptr || *directory == '\0') return std::string(baseName);
  std::string path = directory;
  // With XSLIBGEN_DRIVE_A=/data, "a:X.INP" gives "/data/X.INP"; "/data/" gives the same.
  if (path.back() != '/') path += '/';
  path += baseName;
  return path;
}

}  // namespace xslibgen

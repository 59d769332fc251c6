/*
 * Loads a whole file into memory and hands it to readTypeOne; trouble with the file is thrown as
 * FileRefused, and text that does not parse as DataUnsound.
 */
#include "ace/AceFile.hpp"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "endf/SectionReadErrors.hpp"

namespace xslibgen::ace {

AceTable readTypeOneFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw FileRefused{errno, path};
  // A directory passes stat, and on some systems opening one succeeds too, so it is refused here.
  if (S_ISDIR(status.st_mode)) throw FileRefused{EISDIR, path};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileRefused{errno != 0 ? errno : EACCES, path};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw FileRefused{EIO, path};
  AceReading reading = readTypeOne(text.str());
  if (!reading.table) {
    // "line N: reason" -> "FILE:N: reason"
    std::string message = reading.error;
    if (message.rfind("line ", 0) == 0) message = message.substr(5);
    throw DataUnsound{path + ":" + message};
  }
  return std::move(*reading.table);
}

}  // namespace xslibgen::ace

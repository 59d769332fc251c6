#pragma once
// A type 1 table read from a file: the first table in it, as readers of the library's other
// files report trouble (FileRefused with the errno and the file's name; DataUnsound
// "FILE:LINE: reason" for text that is no table).

#include <string>

#include "ace/AceTable.hpp"

namespace xslibgen::ace {

AceTable readTypeOneFile(const std::string& path);

}  // namespace xslibgen::ace

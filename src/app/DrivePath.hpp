#pragma once
// Where a DOS-style file name lies on this platform. A name that begins with a drive letter
// and a colon ("A:XSLIBGEN.INP") lies in the directory given by the environment variable
// XSLIBGEN_DRIVE_<LETTER> (the letter upper-cased) when it is set and not empty, and in the
// current directory otherwise. Any other name is a host path already.

#include <string>
#include <string_view>

namespace xslibgen {

std::string hostPathFor(std::string_view fileName);

}  // namespace xslibgen

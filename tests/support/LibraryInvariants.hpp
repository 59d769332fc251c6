#pragma once
// What a reader of a library and its directory file relies on, checked from the bytes alone:
// each problem found is one line of text.

#include <string>
#include <vector>

namespace xslibgen::test {

std::vector<std::string> libraryProblems(const std::string& library, const std::string& directory,
                                         const std::string& console);

}  // namespace xslibgen::test

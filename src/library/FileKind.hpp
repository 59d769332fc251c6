#pragma once
// What a file named as a library, directory or tape holds, told by its first line: for
// refusing two files given the wrong way round before anything is read.

#include <string>

namespace xslibgen {

// Whether the first line of the file at `path` is a directory file's line (position, MAT, MF,
// MT in 18 characters). False for a file that cannot be read, and for standard input ("-"),
// which is read once, by the tool.
bool looksLikeDirectoryFile(const std::string& path);

// Whether the file at `path` begins as a compact input does: a line of at most 66 columns
// (nothing where an ENDF-6 line has MAT, MF and MT) whose first field is a number, the ZA of
// a head record.
bool looksLikeCompactInput(const std::string& path);

}  // namespace xslibgen

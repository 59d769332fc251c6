#pragma once
// Libraries for the companion tools' tests, made by the real generator.

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.hpp"

namespace xslibgen::test {

// Runs the generator with drive A: on `folder` for input and outputs: XSLIBGEN.INP there gives
// XSLIBGEN.DAT and XSLIBGEN.DIR beside it. A run that does not end normally fails the test.
void runGeneratorIn(const std::filesystem::path& folder);

// The same on a copy of the bundled sample input.
void generateSampleLibrary(const std::filesystem::path& folder);

// A folder with the library and directory file of the bundled sample, made once for the whole
// test program; tests that change them work on copies.
const TempDir& sampleLibrary();

// The lines (without CR LF) of that library and directory file.
struct SampleLibraryLines {
  std::vector<std::string> library, directory;
};
const SampleLibraryLines& sampleLibraryLines();

}  // namespace xslibgen::test

#pragma once
// Runs the real generator with drives A: and B: mapped to two folders of a fresh temporary
// directory, and compares what it shows and writes byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.hpp"
#include "support/TempDir.hpp"

namespace xslibgen::test {

// What every run shows first.
inline const std::string kBanner =
    "\r\n\r\nXSLIBGEN - ENDF-6 library generator, Linux edition 1.0\r\n\r\n"
    "Generating the XSL-LIB/QRT-G cross section library\r\n";

class GeneratorRun : public testing::Test {
 protected:
  GeneratorRun() {
    std::filesystem::create_directory(inputDrive());
    std::filesystem::create_directory(outputDrive());
  }

  std::filesystem::path inputDrive() const { return dir_ / "drive-a"; }
  std::filesystem::path outputDrive() const { return dir_ / "drive-b"; }
  std::filesystem::path input() const { return inputDrive() / "XSLIBGEN.INP"; }
  std::filesystem::path library() const { return outputDrive() / "XSLIBGEN.DAT"; }
  std::filesystem::path directoryFile() const { return outputDrive() / "XSLIBGEN.DIR"; }

  ProgramResult runGenerator(std::vector<std::string> arguments = {"A:", "B:"}) const {
    ProgramRun run;
    run.arguments = std::move(arguments);
    run.workingDirectory = dir_.path().string();
    run.environment = {{"XSLIBGEN_DRIVE_A", inputDrive().string()},
                       {"XSLIBGEN_DRIVE_B", outputDrive().string()}};
    return test::run(run);
  }

  std::vector<std::string> entries(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
};

}  // namespace xslibgen::test

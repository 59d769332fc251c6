#pragma once
// Runs a companion tool, built beside the generator, in a directory of the test's.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/ProgramRun.hpp"
#include "support/TempDir.hpp"

namespace xslibgen::test {

inline std::string toolPath(const std::string& name) {
  return (std::filesystem::path(XSLIBGEN_BINARY).parent_path() / name).string();
}

inline ProgramResult runTool(const std::string& name, std::vector<std::string> arguments,
                             const TempDir& dir,
                             std::vector<std::pair<std::string, std::string>> environment = {}) {
  ProgramRun run;
  run.program = toolPath(name);
  run.arguments = std::move(arguments);
  run.workingDirectory = dir.path().string();
  run.environment = std::move(environment);
  return test::run(run);
}

}  // namespace xslibgen::test

#include "records/RunEnd.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "records/Console.hpp"

namespace xslibgen {
namespace {

std::vector<OpenAtRunEnd*>& openFiles() {
  static std::vector<OpenAtRunEnd*> files;
  return files;
}

RunEndHandler runEndHandler = nullptr;

}  // namespace

void registerOpenFile(OpenAtRunEnd* file) { openFiles().push_back(file); }

void unregisterOpenFile(OpenAtRunEnd* file) {
  auto& files = openFiles();
  files.erase(std::remove(files.begin(), files.end(), file), files.end());
}

void setRunEndHandler(RunEndHandler handler) { runEndHandler = handler; }

void endRun(int exitCode) {
  // A run that is already ending on a failure reports no second one: a file that cannot be
  // closed now is closed as far as it can be, and the exit code stays.
  while (!openFiles().empty()) openFiles().back()->closeAtRunEnd();
  closeConsoleLine();
  if (runEndHandler != nullptr) runEndHandler(exitCode);
  std::exit(exitCode);
}

}  // namespace xslibgen

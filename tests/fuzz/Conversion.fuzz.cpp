// Any bytes as the compact input of a whole run. Every run ends through the end-of-run
// handler, which here returns control to the fuzzer instead of exiting; the console goes to
// /dev/null. A damaged-input stop or a failure report is an expected outcome.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "app/GeneratorMain.hpp"
#include "records/Console.hpp"
#include "records/RunEnd.hpp"

namespace {

struct RunEnded {
  int exitCode;
};

void returnToFuzzer(int exitCode) { throw RunEnded{exitCode}; }

std::string workFolder;

void removeWorkFolder() {
  for (const char* name : {"/XSLIBGEN.INP", "/XSLIBGEN.DAT", "/XSLIBGEN.DIR"})
    ::unlink((workFolder + name).c_str());
  ::rmdir(workFolder.c_str());
}

void prepare() {
  char pattern[] = "/tmp/xslibgen-fuzz-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  workFolder = pattern;
  std::atexit(removeWorkFolder);
  ::setenv("XSLIBGEN_DRIVE_A", workFolder.c_str(), 1);
  ::setenv("XSLIBGEN_DRIVE_B", workFolder.c_str(), 1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  xslibgen::setRunEndHandler(returnToFuzzer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (workFolder.empty()) prepare();
  const std::string input = workFolder + "/XSLIBGEN.INP";
  std::FILE* file = std::fopen(input.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  ::unlink((workFolder + "/XSLIBGEN.DAT").c_str());
  ::unlink((workFolder + "/XSLIBGEN.DIR").c_str());

  // Failure reports go to the error stream: keep them out of the fuzzer's log.
  const int savedErr = ::dup(STDERR_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDERR_FILENO);
  ::close(null);
  xslibgen::resetConsole();
  const char* argv[] = {"xslibgen", "A:", "B:", nullptr};
  int exitCode = -1;
  try {
    xslibgen::GeneratorMain(3, argv);
  } catch (const RunEnded& ended) {
    exitCode = ended.exitCode;
  }
  ::dup2(savedErr, STDERR_FILENO);
  ::close(savedErr);
  if (exitCode != 0 && exitCode != 1) std::abort();  // the arguments are valid
  return 0;
}

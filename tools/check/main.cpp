// xslibgen-check LIBRARY DIRECTORY: verifies a library and its directory file.
#include <cstdio>
#include <string>

#include "check/LibraryCheck.hpp"
#include "records/RecordFile.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: xslibgen-check LIBRARY DIRECTORY\n", stderr);
    return 2;
  }
  xslibgen::RecordFile library, directory;
  library.openExisting(argv[1]);
  directory.openExisting(argv[2]);
  constexpr std::int64_t kShown = 1000;
  std::int64_t seen = 0;
  xslibgen::LibraryCheck check(
      library, directory,
      [&seen](const std::string& file, std::int64_t line, const std::string& message) {
        if (++seen <= kShown)
          std::printf("%s:%lld: %s\n", file.c_str(), static_cast<long long>(line), message.c_str());
      });
  const std::int64_t problems = check.run();
  library.closeKeep();
  directory.closeKeep();
  if (problems > kShown)
    std::printf("... and %lld more\n", static_cast<long long>(problems - kShown));
  if (problems > 0) {
    std::printf("%lld problem(s) found\n", static_cast<long long>(problems));
    return 1;
  }
  std::printf("sound: %lld materials, %lld sections, %lld lines\n",
              static_cast<long long>(check.materials()), static_cast<long long>(check.sections()),
              static_cast<long long>(check.lines()));
  return 0;
}

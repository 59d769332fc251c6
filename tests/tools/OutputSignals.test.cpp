// A tool's output file is never left half-written: on every signal that ends the program the
// temporary file it writes is removed, and the program ends by that signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/SampleLibrary.hpp"
#include "support/TempDir.hpp"

extern char** environ;

namespace xslibgen::test {
namespace {

namespace fs = std::filesystem;

bool anyFileIn(const fs::path& folder) {
  return fs::directory_iterator(folder) != fs::directory_iterator();
}

TEST(OutputSignals, EverySignalThatEndsTheToolRemovesItsTemporaryFile) {
  const fs::path library = sampleLibrary() / "XSLIBGEN.DAT",
                 directory = sampleLibrary() / "XSLIBGEN.DIR";
  for (const int signal :
       {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM}) {
    TempDir out;
    // The tape of the sample at many temperatures: seconds of work, its output open from the
    // start.
    std::vector<std::string> arguments = {std::string(XSLIBGEN_BUILD_DIR) + "/xslibgen-pendf",
                                          library.string(), directory.string(), "-o",
                                          (out / "tape.pendf").string()};
    for (int k = 1; k <= 60; ++k)
      arguments.insert(arguments.end(), {"--temperature", std::to_string(10 * k)});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!anyFileIn(out.path()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(anyFileIn(out.path())) << "the temporary file is there while it works";
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    EXPECT_FALSE(anyFileIn(out.path())) << strsignal(signal) << ": nothing is left";
  }
}

}  // namespace
}  // namespace xslibgen::test

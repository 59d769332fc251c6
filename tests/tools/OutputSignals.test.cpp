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
    // The tool starts with every signal at its default and none blocked, whatever the test
    // was started with (a shell's background job ignores SIGINT and SIGQUIT, and a tool keeps
    // a signal ignored as it found it).
    posix_spawnattr_t start;
    ASSERT_EQ(posix_spawnattr_init(&start), 0);
    sigset_t every, none;
    sigfillset(&every);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&start, &every);
    posix_spawnattr_setsigmask(&start, &none);
    posix_spawnattr_setflags(&start, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], nullptr, &start, argv.data(), environ);
    posix_spawnattr_destroy(&start);
    ASSERT_EQ(spawned, 0);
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

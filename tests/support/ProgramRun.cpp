/*
 * Runs a program in a forked child whose standard streams are pipes, and returns its output, exit
 * code and, on request, peak memory. The parent reads both output pipes to their end before it
 * waits for the child, because a child blocked on a full pipe could not exit.
 */
#include "support/ProgramRun.hpp"

#include <grp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace xslibgen::test {

ProgramResult run(const ProgramRun& given) {
  // Measured through peak-memory, which writes the figure into a file of its own.
  ProgramRun what = given;
  std::string memoryFile;
  if (given.measureMemory) {
    // A writable array, since mkstemp puts the final name in place of the X's.
    char name[] = "/tmp/xslibgen-peak-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp");
    ::close(fd);
    memoryFile = name;
    what.program = XSLIBGEN_PEAK_MEMORY;
    // The wrapper's command line becomes FILE PROGRAM ARGUMENT..., the caller's own arguments
    // keeping their order.
    what.arguments.insert(what.arguments.begin(), {memoryFile, given.program});
  }
  int out[2], err[2], in[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0 || ::pipe(in) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // A child still holding in[1] would never see the end of its own input.
    for (int fd : {out[0], out[1], err[0], err[1], in[0], in[1]}) ::close(fd);
    // Groups go before the user: after setuid the process may no longer change them.
    if (what.asNobody &&
        (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(125);
    // Comes before execv, so a relative program path is resolved in the working directory.
    if (::chdir(what.workingDirectory.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : what.environment) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(what.program.c_str()));
    for (const std::string& argument : what.arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(what.program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  ::close(in[0]);
  if (!what.standardInput.empty())
    (void)!::write(in[1], what.standardInput.data(), what.standardInput.size());
  ::close(in[1]);

  ProgramResult result;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char chunk[65536];
      const ssize_t got = ::read(fds[k].fd, chunk, sizeof chunk);
      if (got > 0) {
        sinks[k]->append(chunk, static_cast<std::size_t>(got));
      } else {
        ::close(fds[k].fd);
        // poll skips entries with a negative descriptor.
        fds[k].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // With the wrapper, a program killed by signal 9 shows here as 137, not -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!memoryFile.empty()) {
    if (FILE* figure = std::fopen(memoryFile.c_str(), "r")) {
      if (std::fscanf(figure, "%ld", &result.peakMemoryKiB) != 1) result.peakMemoryKiB = 0;
      std::fclose(figure);
    }
    ::unlink(memoryFile.c_str());
  }
  return result;
}

}  // namespace xslibgen::test

// xslibgen-measure OUTPUT PROGRAM [ARGUMENT...]: runs the program with its standard output
// going to OUTPUT (created anew) and prints its wall time, user CPU time and system CPU time in
// seconds and its peak resident memory in KiB. A small C++ parent, so that the peak counted is the program's own and not
// that of a large interpreter the child was forked from.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: xslibgen-measure OUTPUT PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    const int out = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) ::_exit(126);
    ::execvp(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) < 0) return 1;
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  auto secondsOf = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  std::printf("%.6f %.6f %.6f %ld\n", seconds.count(), secondsOf(usage.ru_utime),
              secondsOf(usage.ru_stime), usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

/*
 * Writes an output under a temporary name beside its target and renames it into place only when it
 * is whole. The path runs from open() through write() to complete() and place(), or commit() for
 * the last two; a failure on the way calls discard(), which removes the temporary file. The same
 * temporary names stand in a small fixed table shared with a signal handler, so that a killed run
 * leaves none behind. Each step returns the reason it failed, or nothing. Standard output goes
 * through the same calls but is never synced, renamed or closed.
 */
#include "common/OutputFile.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <algorithm>
#include <cstring>

#include "io/RecordWriter.hpp"

namespace xslibgen::tools {
namespace {

// The temporary files not yet in place, for the signal handler: plain storage, no allocation.
constexpr std::size_t kMostPending = 4;
// Counts the terminating zero, so the longest path that fits has 4095 characters.
constexpr std::size_t kLongestPath = 4096;
std::array<std::array<char, kLongestPath>, kMostPending> pendingPaths;
std::array<std::atomic<bool>, kMostPending> pendingUsed{};

// Keeps to what a signal handler may do: it reads fixed storage and calls unlink. The default
// action is then restored and the signal raised again, so that the parent process sees a death by
// that signal and not an ordinary exit.
extern "C" void removePendingAndDie(int signal) {
  for (std::size_t k = 0; k < kMostPending; ++k)
    if (pendingUsed[k].load()) ::unlink(pendingPaths[k].data());
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void watchSignals() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  // Every signal whose default ends the program; one the caller has set to be ignored (nohup,
  // a shell that ignores SIGPIPE) stays ignored.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ, SIGXCPU, SIGUSR1,
                           SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF}) {
    struct sigaction old {};
    // A null new action only asks for the present one, so an ignored signal is recognised before
    // anything is changed.
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removePendingAndDie;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

void remember(const std::string& path) {
  // A path too long for the table, or one that finds all four slots taken, is not remembered:
  // discard() still removes that file, the handler does not.
  if (path.size() >= kLongestPath) return;
  for (std::size_t k = 0; k < kMostPending; ++k) {
    if (pendingUsed[k].load()) continue;
    // The path is copied with its terminating zero before the flag is set. The other way round, a
    // signal in between would have the handler unlink a half-written name.
    std::memcpy(pendingPaths[k].data(), path.c_str(), path.size() + 1);
    pendingUsed[k].store(true);
    return;
  }
}

void forget(const std::string& path) {
  for (std::size_t k = 0; k < kMostPending; ++k)
    if (pendingUsed[k].load() && path == pendingPaths[k].data()) pendingUsed[k].store(false);
}

std::string reason(int error) { return std::strerror(error); }

// Every tool that writes a file has --force; saying so spares the user the manual page.
std::string existsReason() { return reason(EEXIST) + "; --force replaces it"; }

// The temporary file must lie in the target's own folder, as rename does not work across file
// systems. "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Inode numbers are unique only within one device, so both are compared. Two hard links to one
// file count as the same.
bool sameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// stat follows links, so an input named through a symbolic link is still recognised. An input that
// cannot be looked up is passed over.
bool isInput(const struct stat& target, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    struct stat info {};
    if (::stat(input.c_str(), &info) == 0 && sameInode(info, target)) return true;
  }
  return false;
}

}  // namespace

bool sameFile(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && S_ISREG(a.st_mode) &&
         sameInode(a, b);
}

OutputFile::~OutputFile() { discard(); }

std::optional<std::string> outputRefusal(const std::string& path, bool replace,
                                         const std::vector<std::string>& inputs) {
  if (path == "-") return std::nullopt;
  struct stat existing {};
  // lstat looks at the link itself; stat would show its target, and the symbolic link test below
  // would never hold.
  if (::lstat(path.c_str(), &existing) == 0) {
    if (S_ISLNK(existing.st_mode)) return "is a symbolic link, which is not written through";
    if (S_ISDIR(existing.st_mode)) return reason(EISDIR);
    if (!S_ISREG(existing.st_mode)) return "is not a regular file, and is not replaced";
    // Tested before `replace`, so an input is refused even with --force.
    if (isInput(existing, inputs)) return "is one of the inputs, and is not replaced";
    if (!replace) return existsReason();
    // Rename needs no write permission on the file it replaces, so the mode bits are asked here:
    // 0444 is refused, 0644 is not.
    if ((existing.st_mode & 0222) == 0) return "is read-only, and is not replaced";
  } else if (errno != ENOENT) {
    return reason(errno);
  }
  return std::nullopt;
}

std::optional<std::string> OutputFile::open(const std::string& path, bool replace,
                                            const std::vector<std::string>& inputs) {
  path_ = path;
  replace_ = replace;
  if (path == "-") {
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) != 0) return reason(errno);
    // Catches a shell redirection into a file that the tool is still to read.
    if (S_ISREG(out.st_mode) && isInput(out, inputs)) return "standard output is one of the inputs";
    standardOutput_ = true;
    fd_ = STDOUT_FILENO;
    return std::nullopt;
  }
  if (auto refused = outputRefusal(path, replace, inputs)) return refused;
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0) keptMode_ = existing.st_mode & 07777;
  // For "out/lib.dat" this is "out/.lib.dat.XXXXXX"; mkstemp writes the name it chose over the
  // X's, in place.
  std::string pattern = folderOf(path) + "/." + baseOf(path) + ".XXXXXX";
  watchSignals();
  // No signal between the file's creation and its being remembered for the handler: one
  // that came there would leave the file behind. A signal held meanwhile comes after.
  sigset_t every{}, before{};
  sigfillset(&every);
  pthread_sigmask(SIG_BLOCK, &every, &before);
  fd_ = ::mkstemp(pattern.data());
  // Saved at once, because the calls that follow may change errno.
  const int error = errno;
  if (fd_ >= 0) {
    temporary_ = pattern;
    remember(temporary_);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (fd_ < 0) return reason(error);
  std::uint32_t mode = 0;
  if (keptMode_) {
    mode = *keptMode_;
  } else {
    // The mask can only be read by setting it, so it is put back straight away. A mask of 022
    // gives a new file mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666u & ~static_cast<std::uint32_t>(mask);
  }
  // mkstemp creates the file with mode 0600; without this the output would be readable by its
  // owner alone.
  if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
    const std::string why = reason(errno);
    discard();
    return why;
  }
  return std::nullopt;
}

std::optional<std::string> OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // In pieces of at most 128 KiB, for the kernel's page cache (see RecordWriter).
    const ssize_t n = ::write(fd_, bytes.data(), std::min(bytes.size(), RecordWriter::kLargestWrite));
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes is treated as a full disk, since trying again could loop for
    // ever.
    if (n <= 0) {
      const std::string why = reason(n < 0 ? errno : ENOSPC);
      discard();
      return why;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

std::optional<std::string> OutputFile::commit() {
  if (auto why = complete()) return why;
  return place();
}

std::optional<std::string> OutputFile::complete() {
  // A second call does nothing, so commit() may follow complete().
  if (standardOutput_ || completed_) return std::nullopt;
  if (fd_ < 0) return reason(EBADF);
  // Synced before the rename, so that the final name does not come to stand for data that has not
  // reached the disk.
  if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
    const std::string why = reason(errno);
    fd_ = -1;
    discard();
    return why;
  }
  fd_ = -1;
  completed_ = true;
  return std::nullopt;
}

std::optional<std::string> OutputFile::place() {
  if (standardOutput_) return std::nullopt;
  if (!completed_) return reason(EBADF);
  // A file that has appeared meanwhile is replaced only when asked (and only a regular one).
  int renamed = 0;
  if (replace_) {
    struct stat existing {};
    // Looked at again because the path may have changed since open().
    if (::lstat(path_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
      discard();
      return "is not a regular file, and is not replaced";
    }
    renamed = std::rename(temporary_.c_str(), path_.c_str());
  } else {
    // The kernel tests for an existing file and renames in one step, so a file that appears at the
    // last moment gives EEXIST and is kept.
    renamed = ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE);
  }
  if (renamed != 0) {
    const std::string why = errno == EEXIST ? existsReason() : reason(errno);
    discard();
    return why;
  }
  // The temporary name is gone after the rename. Clearing it frees the slot and leaves the
  // destructor nothing to remove.
  forget(temporary_);
  temporary_.clear();
  return std::nullopt;
}

void OutputFile::discard() {
  if (fd_ >= 0 && !standardOutput_) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    // Forgotten only after the unlink, so a signal in between still finds the name.
    forget(temporary_);
    temporary_.clear();
  }
}

}  // namespace xslibgen::tools

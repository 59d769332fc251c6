/*
 * Puts a record's line end in front of the next record instead of after its own text, so the last
 * line shown stays open until closeConsoleLine. Both streams go through writeAll straight to their
 * descriptors, with no buffer here.
 */
#include "records/Console.hpp"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace xslibgen {
namespace {

bool openLine = false;

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A signal that came before any byte went out is retried; a short write goes round with the
    // rest.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void writeStandardOutput(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }
void writeErrorStream(std::string_view bytes) { writeAll(STDERR_FILENO, bytes); }

void writeConsoleRecord(std::string_view record) {
  // One write per record: a progress record reaches a watching terminal at once.
  std::string line;
  if (openLine) line = kConsoleLineEnd;
  if (record.size() > 1) line += record.substr(1);
  writeStandardOutput(line);
  openLine = true;
}

void writeListedRecord(std::string_view text) {
  std::string record = " ";
  record += text;
  writeConsoleRecord(record);
}

bool consoleLineIsOpen() { return openLine; }

void closeConsoleLine() {
  // The flag stays set, so a second call writes another line end.
  if (openLine) writeStandardOutput(kConsoleLineEnd);
}

void resetConsole() { openLine = false; }

}  // namespace xslibgen

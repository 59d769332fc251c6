#pragma once
// Collects the problems a check finds and reports each fault once: a problem of the same kind
// on consecutive lines of the same file (every line ending in LF alone, a wrong MAT across a
// material, directory lines all shifted by one) becomes one report with its extent.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace xslibgen {

class ProblemLog {
 public:
  // One report: the file, the first and last line it covers, and what is wrong.
  struct Report {
    std::string file;
    std::int64_t first, last;
    std::string message;
  };
  using Sink = std::function<void(const Report&)>;

  explicit ProblemLog(Sink sink) : sink_(std::move(sink)) {}

  // A problem at `line` of `file`. Problems with the same `kind` (a text saying what is wrong,
  // without the particulars of one line) on consecutive lines are merged; a report of one
  // line says `message`, a merged one `kind`.
  void add(const std::string& file, std::int64_t line, const std::string& kind,
           const std::string& message);
  void add(const std::string& file, std::int64_t line, const std::string& message) {
    add(file, line, message, message);
  }
  // Reports what is still held back, in the order of the lines.
  void finish();

  std::int64_t reports() const { return reports_; }

 private:
  struct Pending {
    std::int64_t first, last;
    std::string message;
  };
  void emit(const std::string& file, const std::string& kind, const Pending& pending);

  Sink sink_;
  std::map<std::pair<std::string, std::string>, Pending> pending_;  // by file and kind
  std::int64_t reports_ = 0;
};

}  // namespace xslibgen

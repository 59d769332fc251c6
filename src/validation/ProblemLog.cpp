/*
 * Keeps one open run of lines per file and kind, lengthens it while problems arrive on adjoining
 * lines, and passes it to the sink once it is broken or left behind. Reports can therefore reach
 * the sink out of line order, and finish() must come last or the runs still open are never
 * reported.
 */
#include "validation/ProblemLog.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

namespace xslibgen {

void ProblemLog::emit(const std::string& file, const std::string& kind, const Pending& pending) {
  ++reports_;
  const bool merged = pending.last > pending.first;
  sink_({file, pending.first, pending.last,
         merged ? kind + " (" + std::to_string(pending.last - pending.first + 1) + " lines" +
                      (pending.message == kind ? ")" : "; the first " + pending.message + ")")
                : pending.message});
}

void ProblemLog::add(const std::string& file, std::int64_t line, const std::string& kind,
                     const std::string& message) {
  const auto key = std::make_pair(file, kind);
  const auto found = pending_.find(key);
  if (found != pending_.end()) {
    if (found->second.last + 1 == line) {
      found->second.last = line;
      return;
    }
    if (found->second.last == line) return;  // the same fault seen twice on one line
    // Emitted before the entry is overwritten, since `found->second` is the run being reported.
    emit(file, kind, found->second);
    found->second = {line, line, message};
    return;
  }
  pending_.emplace(key, Pending{line, line, message});
  // Held-back reports that can no longer grow are given out, so that memory stays bounded by
  // the kinds of fault open at one time.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->first.first == file && it->second.last + 1 < line) {
      emit(it->first.first, it->first.second, it->second);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

void ProblemLog::finish() {
  std::vector<std::pair<std::pair<std::string, std::string>, Pending>> rest(pending_.begin(),
                                                                            pending_.end());
  pending_.clear();
  // The map orders by kind within a file, so the runs are sorted by first line here.
  std::stable_sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.first, a.second.first) < std::tie(b.first.first, b.second.first);
  });
  for (const auto& [key, pending] : rest) emit(key.first, key.second, pending);
}

}  // namespace xslibgen

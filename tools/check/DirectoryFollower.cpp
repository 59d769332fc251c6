/*
 * Compares a library's directory with its sections as they go by, and tries to get back in step
 * after a missing, extra or wrong line. section() is called for the sections in library order and
 * finish() once after them. Directory lines wait in ahead_, where two of them are enough to tell
 * an extra line from another fault. A section matching neither is kept in unmatched_, and the next
 * call or finish() decides what was wrong.
 */
#include "check/DirectoryFollower.hpp"

#include "formats/DirectoryColumns.hpp"
#include "io/RecordReader.hpp"

namespace xslibgen {
namespace {

constexpr std::int64_t kLargestPosition = 999999;  // a position has six columns

std::string matName(std::int32_t mat) { return "MAT " + std::to_string(mat); }

}  // namespace

// ended_ is set at the end of the directory and after a failed read alike; only the reader's
// status tells them apart.
void DirectoryFollower::lookAhead(std::size_t count) {
  while (ahead_.size() < count && !ended_) {
    const auto record = directory_.next();
    if (!record) {
      ended_ = true;
      return;
    }
    const std::int64_t k = ++read_;
    const std::optional<DirectoryLineFields> fields = readDirectoryLine(*record);
    // At most one form fault is logged for a line. A line of the wrong width whose fields can
    // still be read is matched like the others.
    if (record->size() != kDirectoryLineWidth ||
        directory_.lineEnd() != RecordReader::LineEnd::CrLf)
      log_.add(name_, k, "is not 18 characters followed by CR LF");
    else if (!fields)
      log_.add(name_, k, "does not hold a position, MAT, MF and MT");
    // A line without readable fields is queued too, so that it holds its place in the order.
    ahead_.push_back({k, fields});
  }
}

// False past the end of the queue and for an unreadable line. A true result is what allows judge()
// to use the fields.
bool DirectoryFollower::names(std::size_t k, const Section& s) const {
  if (k >= ahead_.size() || !ahead_[k].fields) return false;
  const DirectoryLineFields& f = *ahead_[k].fields;
  return f.mat == s.id.mat && f.mf == s.id.mf && f.mt == s.id.mt;
}

std::string DirectoryFollower::describe(const Section& s) {
  return matName(s.id.mat) + " " + sectionName(s.id.mf, s.id.mt) + " at library line " +
         std::to_string(s.n);
}

void DirectoryFollower::reportMissing(const Section& s, std::int64_t beforeLine) {
  log_.add(name_, beforeLine, "has no line for " + describe(s));
}

// Needs an entry with fields that already names this section; only its position is judged here.
void DirectoryFollower::judge(const Entry& entry, const Section& s) {
  const DirectoryLineFields& f = *entry.fields;
  // Where this library lacks lines (or repeats some) before the section, the directory of the
  // library as written points that many lines further on (or back).
  const std::int64_t written = s.n + s.shift;
  // A position beyond column 6 is asterisks: it must be a line above 999999.
  if (f.position == kBeyondColumns) {
    if (written <= kLargestPosition)
      log_.add(name_, entry.line, "gives asterisks for library line " + std::to_string(written));
    return;
  }
  if (f.position == written) return;
  const std::int64_t off = f.position - written;
  log_.add(name_, entry.line,
           "points " + std::to_string(off > 0 ? off : -off) + " line(s) " +
               (off > 0 ? "after" : "before") + " the start of its section",
           "points at line " + std::to_string(f.position) + " for " + matName(f.mat) + " " +
               sectionName(f.mf, f.mt) + ", which starts at line " + std::to_string(s.n));
}

void DirectoryFollower::section(std::int64_t n, const LineId& id, std::int64_t shift) {
  const Section s{n, id, shift};
  // Two lines are needed, because names(1, s) below looks at the one after the next.
  lookAhead(2);
  if (ahead_.empty()) {
    // After a failed read nothing is logged as missing; finish() returns false for it.
    if (!ended_ || !directory_.status().ok()) return;
    if (unmatched_) reportMissing(*unmatched_, read_ + 1);
    unmatched_.reset();
    log_.add(name_, read_, "ends before the last sections of the library have their lines",
             "ends before the section " + sectionName(id.mf, id.mt) + " of " + matName(id.mat) +
                 " at library line " + std::to_string(n));
    return;
  }
  if (unmatched_) {
    if (names(0, s)) {
      // The section before had no line of its own.
      reportMissing(*unmatched_, ahead_.front().line);
    } else if (names(1, s)) {
      // The line meant for the section before names another.
      const Entry& wrong = ahead_.front();
      // A line without fields was already logged when it was read, so it is only dropped.
      if (wrong.fields)
        log_.add(name_, wrong.line, "names another section than the library has at its place",
                 "names " + matName(wrong.fields->mat) + " " +
                     sectionName(wrong.fields->mf, wrong.fields->mt) + " for " +
                     describe(*unmatched_));
      ahead_.pop_front();
    } else {
      log_.add(name_, ahead_.front().line,
               "names another section than the library has at its place",
               "names another section than " + describe(*unmatched_));
      ahead_.pop_front();
      // Both candidates must be there again for the comparisons below, now that one line has been
      // used up.
      lookAhead(2);
    }
    unmatched_.reset();
  }
  if (names(0, s)) {
    judge(ahead_.front(), s);
    ahead_.pop_front();
    return;
  }
  if (names(1, s)) {
    // The first line names no section of the library here: one too many.
    const Entry& extra = ahead_.front();
    log_.add(name_, extra.line, "is one line too many",
             "is one line too many: the section at library line " + std::to_string(n) + " is " +
                 matName(id.mat) + " " + sectionName(id.mf, id.mt));
    // After the extra line is dropped, the front is the line that names(1, s) matched, so judge()
    // can take it.
    ahead_.pop_front();
    judge(ahead_.front(), s);
    ahead_.pop_front();
    return;
  }
  // Either this section's line is missing, or it names another section: the next section
  // tells which.
  unmatched_ = s;
}

// `sections` serves only the message. Returns false when the directory could not be read to its
// end, and then no count of extra lines is logged.
bool DirectoryFollower::finish(std::int64_t sections) {
  if (unmatched_) {
    lookAhead(1);
    if (ahead_.empty()) {
      reportMissing(*unmatched_, read_ + 1);
    } else {
      const Entry& wrong = ahead_.front();
      log_.add(name_, wrong.line, "names another section than " + describe(*unmatched_));
      ahead_.pop_front();
    }
    unmatched_.reset();
  }
  std::int64_t extra = static_cast<std::int64_t>(ahead_.size());
  const std::int64_t first = ahead_.empty() ? read_ + 1 : ahead_.front().line;
  ahead_.clear();
  while (directory_.next()) ++extra;
  if (!directory_.status().ok()) return false;
  if (extra > 0)
    log_.add(name_, first,
             std::to_string(extra) + " more line(s) than the library has sections (" +
                 std::to_string(sections) + ")");
  return true;
}

}  // namespace xslibgen

#include "validation/LibraryCheck.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "endf/LineColumns.hpp"
#include "io/FieldCodec.hpp"
#include "library/TapeWriter.hpp"

namespace xslibgen {
namespace {

// Lines after a guess about a fault that must fit for the guess to hold.
constexpr std::size_t kConfirming = 3;
constexpr std::size_t kMostMissing = 3;
// How far apart the library and the expected lines may fall and still be found again.
constexpr std::size_t kResyncReach = 12;
constexpr std::size_t kLookAhead = kResyncReach + kConfirming + 1;

constexpr std::size_t kTagWidth = kLibraryLineWidth - kCopiedColumns;  // MAT, MF, MT, NS
// With more bytes than this ahead in the reader's block, reading the next record (of at most
// kRecordLimit characters, and its line end) leaves the record before it where it is.
constexpr std::size_t kRefillReach = RecordReader::kRecordLimit + 2;
using Tag = std::array<char, kTagWidth>;

const std::string kTapeEndLine =
    std::string(kLibraryLineWidth - kTapeEndText.size(), ' ') + std::string(kTapeEndText);

// Columns 67-80 of the line `e` names, as the generator writes them (by the integer field
// rule: an NS beyond its columns is asterisks).
Tag tagOf(const ExpectedLine& e) {
  const std::string text =
      FieldCodec::formatInteger(e.mat, kMatColumns.width) + FieldCodec::formatInteger(e.mf, kMfColumns.width) +
      FieldCodec::formatInteger(e.mt, kMtColumns.width) +
      (e.ns == kBeyondColumns ? std::string(static_cast<std::size_t>(kNsColumns.width), '*')
                              : FieldCodec::formatInteger(e.ns, kNsColumns.width));
  Tag tag;
  std::memcpy(tag.data(), text.data(), kTagWidth);
  return tag;
}

// NS one up, in its five columns; past 99999 the columns hold asterisks.
void nextNs(Tag& tag) {
  char* const ns = tag.data() + (kTagWidth - 5);
  if (ns[4] == '*') return;
  for (int i = 4; i >= 0; --i) {
    char& c = ns[i];
    if (c == ' ') {
      c = '1';
      return;
    }
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  std::memset(ns, '*', 5);
}

std::string nsName(std::int32_t ns) {
  return ns == kBeyondColumns ? std::string("NS *****") : "NS " + std::to_string(ns);
}

std::string idName(const LineId& id) {
  return matName(id.mat) + " " + sectionName(id.mf, id.mt) +
         (id.ns == kNoSequenceNumber ? std::string(" and no NS") : " " + nsName(id.ns));
}

std::string lineRange(std::int64_t first, std::int64_t last) {
  return first == last ? "line " + std::to_string(first)
                       : "lines " + std::to_string(first) + "-" + std::to_string(last);
}

const char* endLineName(LineRole role) {
  switch (role) {
    case LineRole::SectionEnd: return "section end";
    case LineRole::FileEnd: return "file end";
    case LineRole::MaterialEnd: return "material end";
    default: return nullptr;
  }
}

bool isTapeEnd(const LineId& id) { return kindOf(id) == LineKind::TapeEnd; }

// What a line that came is, by what was expected and what its columns say.
LineRole roleOf(const ExpectedLine& e, const LineId& id) {
  if (e.role == LineRole::TapeLabel) return e.role;
  switch (kindOf(id)) {
    case LineKind::SectionEnd: return LineRole::SectionEnd;
    case LineKind::FileEnd: return LineRole::FileEnd;
    case LineKind::MaterialEnd: return LineRole::MaterialEnd;
    case LineKind::TapeEnd: return LineRole::TapeEnd;
    case LineKind::Record: break;
  }
  // A record where an end line came first in line: the head of the next section.
  return endLineName(e.role) ? LineRole::SectionHead : e.role;
}

}  // namespace

bool LibraryCheck::run() {
  for (;;) {
    takeFittingDataLines();
    if (ahead_.empty() && !readLine()) break;
    if (expected_.ended()) {
      countAfterTapeEnd();
      break;
    }
    step();
    if (cut_) break;
  }
  if (!library_.status().ok()) return false;
  lines_ = library_.lineNumber();
  // A library cut short has had its one report: what it lacks from there on is not judged.
  if (!cut_) {
    if (expected_.ended())
      reportBytesAfterTapeEnd();
    else
      reportEnd(nullptr);
  }
  return follower_.finish(!cut_);
}

LibraryCheck::Line LibraryCheck::lineOf(std::string_view text) const {
  Line line{library_.lineNumber(), std::string(text), library_.lineEnd(), library_.nextOffset(),
            readLineId(text), std::nullopt};
  if (text.size() != kLibraryLineWidth && text.size() >= kTagWidth)
    line.idAtEnd = readLineId(std::string(kCopiedColumns, ' ').append(text.substr(text.size() - kTagWidth)));
  return line;
}

bool LibraryCheck::readLine() {
  if (libraryRead_) return false;
  const auto record = library_.next();
  if (!record) {
    libraryRead_ = true;
    return false;
  }
  ahead_.push_back(lineOf(*record));
  return true;
}

void LibraryCheck::fill(std::size_t count) {
  while (ahead_.size() < count && readLine()) {
  }
}

void LibraryCheck::takeFittingDataLines() {
  const std::int64_t left = expected_.dataLinesLeft();
  if (left == 0 || !ahead_.empty() || libraryRead_) return;
  Tag tag = tagOf(expected_.next());
  std::int64_t taken = 0;
  // The line before the next one, for telling a repeated line: a view into the reader's
  // block, copied only where the next read may refill the block and move it.
  std::string_view before;
  while (taken < left) {
    const auto record = library_.next();
    if (!record) {
      libraryRead_ = true;
      break;
    }
    if (record->size() == kLibraryLineWidth &&
        library_.lineEnd() == RecordReader::LineEnd::CrLf &&
        std::memcmp(record->data() + kCopiedColumns, tag.data(), kTagWidth) == 0) [[likely]] {
      if (library_.bytesAhead() > kRefillReach) {
        before = *record;
      } else {
        previous_.assign(record->data(), record->size());
        before = {};
      }
      ++taken;
      nextNs(tag);
      if (content_) content_->line(library_.lineNumber(), *record);
      continue;
    }
    // Still in the block where the line before stood (a longer record may have moved it).
    if (!before.empty() && record->data() == before.data() + before.size() + 2)
      previous_.assign(before.data(), before.size());
    ahead_.push_back(lineOf(*record));
    break;
  }
  if (!before.empty() && libraryRead_) previous_.assign(before.data(), before.size());
  expected_.takeDataLines(taken);
}

std::optional<LineId> LibraryCheck::fittingId(const ExpectedLines& expected,
                                              const Line& line) const {
  if (line.id && expected.accepts(*line.id)) return line.id;
  if (line.idAtEnd && expected.accepts(*line.idAtEnd)) return line.idAtEnd;
  return std::nullopt;
}

bool LibraryCheck::agree(ExpectedLines expected, std::size_t from) const {
  for (std::size_t k = from; k < from + kConfirming; ++k) {
    // The end of the library, or what follows its tape end, contradicts nothing here.
    if (k >= ahead_.size() || expected.ended()) return true;
    const Line& line = ahead_[k];
    if (isCutLine(line)) return true;
    const auto id = fittingId(expected, line);
    if (!id) return false;
    expected.take(*id, line.text);
  }
  return true;
}

void LibraryCheck::step() {
  if (expected_.atMaterialStart()) chooseMaterialMat();
  if (isCutLine(ahead_.front())) {
    reportEnd(&ahead_.front());
    cut_ = true;
    ahead_.clear();
    return;
  }
  if (const auto id = fittingId(expected_, ahead_.front())) {
    const Line line = std::move(ahead_.front());
    ahead_.pop_front();
    take(line, *id);
    return;
  }
  diagnose();
}

void LibraryCheck::diagnose() {
  fill(kLookAhead);
  const Line& line = ahead_.front();
  const std::string after = std::to_string(line.n - 1);

  // The same damage as on the line before: a run of one fault, which stays one report.
  if (line.n == damagedLine_ + 1) {
    std::string damage = damageOf(line);
    if (damage == damage_) {
      problem(line.n, damage);
      damagedLine_ = line.n;
      takeDamaged(popFront());
      return;
    }
  }
  // One line damaged in its columns 67-80 (or a column longer or shorter).
  {
    ExpectedLines guess = expected_;
    guess.takeDamaged(line.text);
    if (agree(guess, 1)) {
      problem(line.n, damageOf(line));
      takeDamaged(popFront());
      return;
    }
  }
  // One line missing.
  {
    ExpectedLines guess = expected_;
    guess.skip();
    if (fittingId(guess, line) && agree(guess, 0)) {
      problem(line.n, "line missing after line " + after + " (" + expected_.describeNext() + ")");
      skipExpected();
      return;
    }
  }
  // One line more than the generator wrote: repeated, empty, or from elsewhere.
  if (ahead_.size() > 1 && agree(expected_, 1)) {
    std::string message;
    if (line.n > 1 && line.text == previous_)
      message = "line " + std::to_string(line.n) + " repeats line " + after;
    else if (line.text.find_first_not_of(' ') == std::string::npos)
      message = (line.text.empty() ? "empty line inserted after line " : "blank line inserted after line ") + after;
    else
      message = "line inserted after line " + after +
                (line.id ? " (it reads " + idName(*line.id) + ")" : std::string());
    problem(line.n, message);
    previous_ = line.text;
    ahead_.pop_front();
    return;
  }
  // Two lines in the wrong order.
  if (ahead_.size() > 1) {
    ExpectedLines guess = expected_;
    if (const auto second = fittingId(guess, ahead_[1])) {
      guess.take(*second, ahead_[1].text);
      if (const auto first = fittingId(guess, line)) {
        guess.take(*first, line.text);
        if (agree(guess, 2)) {
          problem(line.n, "lines " + std::to_string(line.n) + " and " +
                              std::to_string(line.n + 1) + " in the wrong order");
          Line one = popFront();
          Line two = popFront();
          take(two, *second);
          take(one, *first);
          return;
        }
      }
    }
  }
  // Several lines missing.
  {
    ExpectedLines guess = expected_;
    guess.skip();
    for (std::size_t missing = 2; missing <= kMostMissing; ++missing) {
      guess.skip();
      if (guess.ended() || !fittingId(guess, line) || !agree(guess, 0)) continue;
      problem(line.n, std::to_string(missing) + " lines missing after line " + after + " (from " +
                          expected_.describeNext() + " on)");
      for (std::size_t k = 0; k < missing; ++k) skipExpected();
      return;
    }
  }
  if (tryDivergence(line) || tryResync()) return;
  damage_ = damageOf(line);
  damagedLine_ = line.n;
  problem(line.n, damage_);
  takeDamaged(popFront());
}

bool LibraryCheck::tryDivergence(const Line& line) {
  // NS in sequence and the MAT right: the library goes on as written, and it is the section
  // list (or section 451's counts) that it does not follow.
  const ExpectedLine e = expected_.next();
  if (!line.id || line.id->ns != e.ns) return false;
  const LineId id = *line.id;
  ExpectedLines guess = expected_;
  const std::string listing = " (line " + std::to_string(expected_.listingLine()) + ")";
  const std::string section = matName(expected_.mat()) + " " +
                              sectionName(expected_.sectionMf(), expected_.sectionMt());
  std::string message;
  if (guess.inDescriptiveSection()) {
    guess.endDescriptiveSectionAsWritten();
    if (!fittingId(guess, line) || !agree(guess, 0)) return false;
    const std::string counts = std::to_string(expected_.listedLines());
    message = e.role == LineRole::SectionEnd
                  ? section + " runs on past the " + counts + " lines that NWD and NXC give" + listing
                  : section + " ends after " + std::to_string(expected_.sectionLinesSoFar()) +
                        " lines; NWD and NXC give " + counts + listing;
    expected_.endDescriptiveSectionAsWritten();
    problem(line.n, message);
    return true;
  }
  if (guess.followingLines()) return false;
  guess.followLines();
  if (!fittingId(guess, line) || !agree(guess, 0)) return false;
  const LineKind kind = kindOf(id);
  const std::string nc = "NC " + std::to_string(expected_.listedLines());
  if (const auto listed = expected_.listedSection()) {
    const std::string where = " where section 451 lists " + sectionName(listed->first, listed->second) +
                              " (line " + std::to_string(expected_.listingLine()) + ")";
    const char* end = kind == LineKind::SectionEnd  ? "a section end line"
                      : kind == LineKind::FileEnd   ? "the file end line"
                                                    : "the material end line";
    message = (kind == LineKind::Record ? sectionName(id.mf, id.mt) : std::string(end)) +
              " stands" + where;
  } else if (e.role == LineRole::SectionEnd && kind == LineKind::Record) {
    message = section + " runs on past the " + nc + " that section 451 gives" + listing;
  } else if (e.role == LineRole::Data && kind == LineKind::SectionEnd) {
    message = section + " ends after " + std::to_string(expected_.sectionLinesSoFar()) +
              " lines; section 451 gives " + nc + listing;
  } else if (kind == LineKind::Record) {
    message = sectionName(id.mf, id.mt) + " follows, which the directory of section 451 does not list";
  } else {
    message = "the sections of " + matName(expected_.mat()) +
              " do not follow the directory of section 451 from here";
  }
  expected_.followLines();
  problem(line.n, message);
  return true;
}

bool LibraryCheck::tryResync() {
  for (std::size_t total = 2; total <= kResyncReach; ++total) {
    for (std::size_t missing = 0; missing <= total; ++missing) {
      const std::size_t extra = total - missing;  // library lines that fit nowhere
      if (extra >= ahead_.size()) continue;
      ExpectedLines guess = expected_;
      // Never past the start of a material: a material is not taken for missing whole.
      bool crossed = false;
      for (std::size_t k = 0; k < missing && !crossed; ++k) {
        crossed = guess.ended() || guess.atMaterialStart();
        guess.skip();
      }
      if (crossed || !fittingId(guess, ahead_[extra]) || !agree(guess, extra)) continue;
      const Line& first = ahead_.front();
      const std::int64_t last = first.n + static_cast<std::int64_t>(extra) - 1;
      std::string message;
      if (extra == 0)
        message = std::to_string(missing) + " lines missing after line " +
                  std::to_string(first.n - 1) + " (from " + expected_.describeNext() + " on)";
      else if (missing == 0)
        message = lineRange(first.n, last) + " inserted after line " + std::to_string(first.n - 1);
      else
        message = lineRange(first.n, last) + " stand where " + std::to_string(missing) +
                  " other lines belong (from " + expected_.describeNext() + " on)";
      problem(first.n, message);
      const std::size_t damaged = std::min(missing, extra);
      for (std::size_t k = 0; k < damaged; ++k) takeDamaged(popFront());
      for (std::size_t k = damaged; k < missing; ++k) skipExpected();
      for (std::size_t k = damaged; k < extra; ++k) {
        previous_ = ahead_.front().text;
        ahead_.pop_front();
      }
      return true;
    }
  }
  return false;
}

LibraryCheck::Line LibraryCheck::popFront() {
  Line line = std::move(ahead_.front());
  ahead_.pop_front();
  return line;
}

void LibraryCheck::take(const Line& line, const LineId& id) {
  const ExpectedLine e = expected_.next();
  const LineRole role = roleOf(e, id);
  checkLineForm(line, true);
  checkContent(line, role);
  // Columns 67-80 that read right but are not written as the generator writes them (a zero
  // for a leading blank, say).
  if (line.text.size() == kLibraryLineWidth && role != LineRole::TapeLabel) {
    const Tag written = tagOf({role, id.mat, id.mf, id.mt, id.ns});
    if (std::string_view(line.text).substr(kCopiedColumns) != std::string_view(written.data(), kTagWidth))
      problem(line.n, "columns 67-80 read \"" + line.text.substr(kCopiedColumns) +
                          "\" where the generator writes \"" + std::string(written.data(), kTagWidth) + "\"");
  }
  expected_.setActualLine(line.n);
  started(expected_.take(id, line.text), line.n);
  if (content_) {
    // The material as the generator writes it (a wrong MAT is the structure's fault), and a
    // line whose columns have moved lost to its section's records.
    const std::int32_t mat = e.mat == kAnyMat ? id.mat : e.mat;
    if (line.text.size() != kLibraryLineWidth) content_->sectionBroken();
    feedContent(line, {mat, id.mf, id.mt, id.ns}, role);
  }
  if (role == LineRole::TapeEnd) tapeEndOffset_ = line.nextOffset;
  previous_ = line.text;
}

void LibraryCheck::feedContent(const Line& line, const LineId& id, LineRole role) {
  switch (role) {
    case LineRole::MaterialHead:
    case LineRole::SectionHead:
      content_->sectionBegins({id.mat, id.mf, id.mt}, line.n);
      content_->line(line.n, line.text);
      return;
    case LineRole::Descriptive:
    case LineRole::Data: content_->line(line.n, line.text); return;
    case LineRole::SectionEnd: content_->sectionEnds(line.n); return;
    case LineRole::MaterialEnd: content_->materialEnds(line.n); return;
    default: return;
  }
}

void LibraryCheck::takeDamaged(const Line& line) {
  if (content_) content_->sectionBroken();
  checkLineForm(line, false);
  expected_.setActualLine(line.n);
  started(expected_.takeDamaged(line.text), line.n);
  previous_ = line.text;
}

void LibraryCheck::skipExpected() {
  if (content_) content_->sectionBroken();
  started(expected_.skip(), ahead_.empty() ? library_.lineNumber() : ahead_.front().n);
}

void LibraryCheck::started(const std::optional<SectionStart>& start, std::int64_t n) {
  if (expected_.tellListUnreadable() && !faultInDescriptiveSection_)
    problem(n, "the directory of section 451 of " + matName(expected_.mat()) +
                   " cannot be read; its sections are taken as they come");
  if (!start) return;
  if (start->mf == 1 && start->mt == 451) faultInDescriptiveSection_ = false;
  ++sections_;
  if (start->mf == 1 && start->mt == 451) ++materials_;
  lastMat_ = start->mat;
  follower_.section(*start);
}

void LibraryCheck::checkLineForm(const Line& line, bool length) {
  if (line.end != RecordReader::LineEnd::CrLf || line.text.size() != kLibraryLineWidth)
    if (expected_.inDescriptiveSection()) faultInDescriptiveSection_ = true;
  switch (line.end) {
    case RecordReader::LineEnd::CrLf: break;
    case RecordReader::LineEnd::Lf: log_.add(libraryName_, line.n, "ends in LF, not CR LF"); break;
    case RecordReader::LineEnd::Other: log_.add(libraryName_, line.n, "does not end in CR LF"); break;
    case RecordReader::LineEnd::None: problem(line.n, "the last line has no CR LF"); break;
  }
  if (length && line.text.size() != kLibraryLineWidth)
    log_.add(libraryName_, line.n,
             "has " + std::to_string(line.text.size()) + " characters, not 80");
}

void LibraryCheck::checkContent(const Line& line, LineRole role) {
  if (role == LineRole::TapeLabel || role == LineRole::TapeEnd) {
    // A fixed line of the wrong length is that one fault, already reported by its length.
    if (line.text.size() != kLibraryLineWidth) return;
    if (role == LineRole::TapeLabel && line.text != kTapeLabelText)
      problem(line.n, "is not the tape label line the generator writes");
    if (role == LineRole::TapeEnd && line.text != kTapeEndLine)
      problem(line.n, "the tape end line is not as the generator writes it");
  } else if (const char* name = endLineName(role)) {
    // Columns 1-66, or all before the last 14 of a line that is not 80 long.
    const std::size_t text = line.text.size() == kLibraryLineWidth || line.text.size() < kTagWidth
                                 ? std::min(line.text.size(), kCopiedColumns)
                                 : line.text.size() - kTagWidth;
    if (line.text.find_first_not_of(' ') < text)
      problem(line.n, std::string("the ") + name + " line has text in columns 1-66");
  }
}

void LibraryCheck::chooseMaterialMat() {
  // The MAT a new material carries: the one its directory file line gives where one of its
  // first lines carries it too, otherwise the one most of its first three lines carry.
  fill(3);
  std::array<std::int32_t, 3> mats{};
  std::size_t count = 0;
  for (std::size_t k = 0; k < ahead_.size() && k < mats.size(); ++k)
    if (ahead_[k].id && ahead_[k].id->mat > 0 && ahead_[k].id->mf == 1 && ahead_[k].id->mt == 451)
      mats[count++] = ahead_[k].id->mat;
  if (count == 0) return;
  if (const auto listed = follower_.upcomingMaterialMat())
    if (std::find(mats.begin(), mats.begin() + static_cast<std::ptrdiff_t>(count), *listed) !=
        mats.begin() + static_cast<std::ptrdiff_t>(count)) {
      expected_.setMaterialMat(*listed);
      return;
    }
  std::int32_t chosen = mats[0];
  if (count == 3 && mats[0] != mats[1] && mats[0] != mats[2] && mats[1] == mats[2]) chosen = mats[1];
  expected_.setMaterialMat(chosen);
}

std::string LibraryCheck::damageOf(const Line& line) const {
  const ExpectedLine e = expected_.next();
  if (line.text.size() != kLibraryLineWidth)
    return "has " + std::to_string(line.text.size()) + " characters, not 80";
  if (e.role == LineRole::TapeLabel) return "is not the tape label line the generator writes";
  if (e.role == LineRole::TapeEnd) return "the tape end line is not as the generator writes it";
  const std::string belongs = expected_.describeNext() + " " + nsName(e.ns);
  if (!line.id)
    return "columns 67-80 read \"" + line.text.substr(kCopiedColumns) + "\" where " + belongs +
           " belongs";
  const LineId& id = *line.id;
  const bool mat = e.mat != kAnyMat && id.mat != e.mat, mf = id.mf != e.mf, mt = id.mt != e.mt,
             ns = id.ns != e.ns;
  const int differences = mat + mf + mt + ns;
  if (differences == 1) {
    if (ns) return nsName(id.ns) + " where " + nsName(e.ns) + " belongs";
    if (mat && e.role != LineRole::MaterialEnd) return matName(id.mat) + " inside " + matName(e.mat);
    const bool record = e.role == LineRole::Data || e.role == LineRole::SectionHead ||
                        e.role == LineRole::Descriptive || e.role == LineRole::MaterialHead;
    if (!record && (mf || mt) && endLineName(e.role))
      return (mf ? "MF " + std::to_string(id.mf) : "MT " + std::to_string(id.mt)) + " in " +
             expected_.describeNext();
    if (record && (mf || mt)) {
      const std::string verb =
          e.role == LineRole::SectionHead || e.role == LineRole::MaterialHead ? " begins" : " continues";
      return (mf ? "MF " + std::to_string(id.mf) : "MT " + std::to_string(id.mt)) +
             " where section " + sectionName(e.mf, e.mt) + verb;
    }
  }
  return "reads " + idName(id) + " where " + belongs + " belongs";
}

bool LibraryCheck::isCutLine(const Line& line) const {
  // The file's last line without a line end: the library was cut short there, unless it is
  // its tape end line, whole.
  if (line.end != RecordReader::LineEnd::None) return false;
  return !(line.text.size() == kLibraryLineWidth && line.id && isTapeEnd(*line.id));
}

void LibraryCheck::reportEnd(const Line* cut) {
  cut_ = true;
  const std::int64_t n = cut ? cut->n : library_.lineNumber();
  if (n == 0) {
    problem(1, "the library is empty");
    return;
  }
  const std::string at = cut ? "in the middle of line " + std::to_string(n) + ", "
                             : "after line " + std::to_string(n) + ", ";
  if (expected_.atMaterialStart() && !follower_.listsMoreSections()) {
    problem(n, "the library ends " + at + "without its tape end line");
    return;
  }
  std::string place = expected_.placeInWords();
  if (expected_.atMaterialStart()) place = "after " + matName(lastMat_);
  problem(n, "the library ends " + at + place + "; the rest of the tape is missing");
}

void LibraryCheck::countAfterTapeEnd() {
  // Whatever follows the tape end line is one fault, however much it is.
  const Line first = ahead_.front();
  afterTapeEndLine_ = first.n;
  repeatsTapeEnd_ = first.text == kTapeEndLine && first.end == RecordReader::LineEnd::CrLf;
  std::int64_t lines = 0;
  auto count = [&](std::size_t bytes, RecordReader::LineEnd end) {
    ++lines;
    bytesAfterTapeEnd_ += bytes;
    if (end == RecordReader::LineEnd::CrLf) bytesAfterTapeEnd_ += 2;
    else if (end != RecordReader::LineEnd::None) bytesAfterTapeEnd_ += 1;
  };
  for (const Line& line : ahead_) count(line.text.size(), line.end);
  ahead_.clear();
  while (const auto record = library_.next()) count(record->size(), library_.lineEnd());
  libraryRead_ = true;
  if (lines != 1) repeatsTapeEnd_ = false;
}

void LibraryCheck::reportBytesAfterTapeEnd() {
  // The reader passes over Ctrl-Z and NUL bytes at the very end of a file; the file's size
  // counts them, where it is known.
  std::uint64_t bytes = bytesAfterTapeEnd_;
  if (const auto size = library_.fileSize(); size && *size > tapeEndOffset_ + bytes)
    bytes = *size - tapeEndOffset_;
  if (bytes == 0) return;
  const std::int64_t n = afterTapeEndLine_ > 0 ? afterTapeEndLine_ : library_.lineNumber() + 1;
  if (repeatsTapeEnd_ && bytes == kLibraryLineWidth + 2) {
    problem(n, "line " + std::to_string(n) + " repeats line " + std::to_string(n - 1));
    return;
  }
  problem(n, std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") + " after the tape end");
}

}  // namespace xslibgen

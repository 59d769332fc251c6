/*
 * Predicts the next line of a library and moves on by one line at a time. next() and accepts()
 * look without changing anything; take(), takeDamaged() and skip() advance, mostly through
 * advance(), which switches on phase_. While section 451 is read, readDescriptiveLine() gathers
 * possible directory entries in trailing_, and at its section end line startSections() turns them
 * into entries_, which j_ then walks. If that list is unusable, or followLines() is called,
 * following_ is set and place_ replaces phase_ as the guide until the material end line.
 */
#include "validation/ExpectedLines.hpp"

#include "endf/DescriptiveSection.hpp"

namespace xslibgen {
namespace {

constexpr std::int32_t kTapeNumber = 9404;  // the MAT columns of the tape label line
constexpr std::size_t kLineWidth = 80;
// Where section 451 gives no counts, the last lines that read as directory entries are kept,
// up to this many.
constexpr std::size_t kMostUncountedEntries = 10000;

// A MAT not known yet is that of a new material.
std::string materialName(std::int32_t mat) {
  return mat == kAnyMat ? std::string("a new material") : matName(mat);
}

bool isTapeEnd(const LineId& id) { return id.mat == -1 && id.mf == 0 && id.mt == 0 && id.ns == 0; }

}  // namespace

ExpectedLine ExpectedLines::next() const {
  const std::int32_t ns = nextNs();
  switch (phase_) {
    case Phase::Label: return {LineRole::TapeLabel, kTapeNumber, 0, 0, 0};
    case Phase::MaterialStart:
      return {LineRole::MaterialHead, mat_, descriptive::kMf, descriptive::kMt, 1};
    case Phase::File1:
      // k_ counts the lines of section 451 already passed. With NWD 5 and NXC 3 the length is 12,
      // so NS 1-12 are descriptive and the section end line is expected at NS 13.
      if (countsKnown_ && k_ == descriptiveLength())
        return {LineRole::SectionEnd, mat_, descriptive::kMf, 0, ns};
      return {LineRole::Descriptive, mat_, descriptive::kMf, descriptive::kMt, ns};
    case Phase::File1End: return {LineRole::FileEnd, mat_, 0, 0, ns};
    case Phase::Ended: return {LineRole::Nothing, 0, 0, 0, 0};
    default: break;
  }
  // This has to come before the SectionHead case below: an unreadable directory leaves phase_ at
  // SectionHead with entries_ empty, and entries_[j_] would be out of range.
  if (following_) return followedNext();
  switch (phase_) {
    case Phase::SectionHead: {
      const Entry& e = entries_[j_];
      // An entry with NC 0 has no head line, so its section end line comes at once.
      if (e.nc <= 0) return {LineRole::SectionEnd, mat_, e.mf, 0, ns};
      return {LineRole::SectionHead, mat_, e.mf, e.mt, ns};
    }
    case Phase::SectionData: return {LineRole::Data, mat_, mf_, mt_, ns};
    case Phase::SectionEnd: return {LineRole::SectionEnd, mat_, mf_, 0, ns};
    case Phase::FileEnd: return {LineRole::FileEnd, mat_, 0, 0, ns};
    default: return {LineRole::MaterialEnd, 0, 0, 0, ns};
  }
}

// One likely line out of several possible ones: a section is guessed to go on, a file to end after
// a section, and a material to end after a file. followedAccepts() holds the full choice.
ExpectedLine ExpectedLines::followedNext() const {
  const std::int32_t ns = nextNs();
  switch (place_) {
    case Place::InSection: return {LineRole::Data, mat_, mf_, mt_, ns};
    case Place::AfterSection: return {LineRole::FileEnd, mat_, 0, 0, ns};
    case Place::AfterFile: break;
  }
  return {LineRole::MaterialEnd, 0, 0, 0, ns};
}

bool ExpectedLines::accepts(const LineId& id) const {
  const ExpectedLine e = next();
  // Two kinds of line fit here, the tape end line or a new head with NS 1, so the single answer of
  // next() is not enough. Where the MAT is not known, any positive one is taken.
  if (phase_ == Phase::MaterialStart) {
    if (isTapeEnd(id)) return true;
    return id.mf == e.mf && id.mt == e.mt && id.ns == 1 &&
           (mat_ == kAnyMat ? id.mat > 0 : id.mat == mat_);
  }
  if (phase_ == Phase::Ended) return false;
  if (phase_ == Phase::Label || phase_ == Phase::File1 || phase_ == Phase::File1End ||
      !following_) {
    if (id.ns != e.ns || id.mf != e.mf) return false;
    if (e.mat == kAnyMat ? id.mat <= 0 : id.mat != e.mat) return false;
    if (id.mt == e.mt) return true;
    // Where section 451 gives no counts, its lines run to a section end line.
    return phase_ == Phase::File1 && !countsKnown_ && id.mt == 0;
  }
  return followedAccepts(id);
}

bool ExpectedLines::followedAccepts(const LineId& id) const {
  if (id.ns != nextNs()) return false;
  // The material end line carries MAT 0, so it is tested before the MAT comparison, and it fits
  // only once a file end line has come.
  if (id.mat == 0) return place_ == Place::AfterFile && id.mf == 0 && id.mt == 0;
  if (id.mat != mat_) return false;
  switch (place_) {
    case Place::InSection: return id.mf == mf_ && (id.mt == mt_ || id.mt == 0);
    // Either another section of the same MF or the file end line. A change of MF without a file
    // end line between is refused.
    case Place::AfterSection: return (id.mf == mf_ && id.mt > 0) || (id.mf == 0 && id.mt == 0);
    case Place::AfterFile: break;
  }
  // Any positive MF and MT will do; whether they rise from the last section is not checked.
  return id.mf > 0 && id.mt > 0;
}

std::optional<SectionStart> ExpectedLines::take(const LineId& id, std::string_view text) {
  return advance(id, text);
}

std::optional<SectionStart> ExpectedLines::takeDamaged(std::string_view text) {
  return advance(std::nullopt, text);
}

std::optional<SectionStart> ExpectedLines::skip() {
  if (phase_ == Phase::File1 && next().role == LineRole::Descriptive) {
    // A line of section 451 that is not there: a directory entry the material may lack.
    ++line_;
    ++ns_;
    // The missing line still takes its place in the count. If it falls among the last NXC lines it
    // leaves an empty slot in trailing_, and startSections() then gives up the list.
    readDescriptiveLine(std::nullopt);
    return std::nullopt;
  }
  return advance(std::nullopt, {});
}

std::optional<SectionStart> ExpectedLines::advance(const std::optional<LineId>& id,
                                                   std::string_view text) {
  std::optional<SectionStart> start;
  const std::int64_t here = line_;
  ++line_;
  switch (phase_) {
    case Phase::Label:
      phase_ = Phase::MaterialStart;
      return start;
    case Phase::MaterialStart:
      // Without an id the line counts as the head of a new material, not as the tape end line.
      if (id && isTapeEnd(*id)) {
        phase_ = Phase::Ended;
        return start;
      }
      // A MAT given earlier by setMaterialMat() stays. If neither source gives one, mat_ remains
      // kAnyMat and a later line of section 451 fills it in.
      if (mat_ == kAnyMat && id) mat_ = id->mat;
      start = SectionStart{here, mat_, descriptive::kMf, descriptive::kMt};
      phase_ = Phase::File1;
      // NS 1 was the head line just taken; the count starts afresh in each material.
      ns_ = 2;
      k_ = 0;
      countsKnown_ = false;
      nwd_ = nxc_ = 0;
      trailing_.clear();
      entries_.clear();
      following_ = false;
      mf_ = descriptive::kMf;
      mt_ = descriptive::kMt;
      sectionLines_ = 0;
      readDescriptiveLine(text);
      return start;
    case Phase::File1: {
      if (mat_ == kAnyMat && id && id->mat > 0) mat_ = id->mat;
      // A readable line says itself whether section 451 ends. For a damaged or missing one the
      // counts decide, and without counts it is taken as one more descriptive line.
      const bool sectionEnd = id ? kindOf(*id) == LineKind::SectionEnd
                                 : next().role == LineRole::SectionEnd;
      ++ns_;
      if (sectionEnd) {
        startSections();
      } else {
        readDescriptiveLine(text);
      }
      return start;
    }
    case Phase::File1End:
      ++ns_;
      // place_ is kept up to date even while the directory is followed, so that followLines() can
      // take over at this point.
      place_ = Place::AfterFile;
      toSectionHead();
      return start;
    case Phase::Ended: return start;
    default: break;
  }
  if (following_) {
    const ExpectedLine e = followedNext();
    // A damaged or missing line has no id of its own, so the guess of followedNext() stands in for
    // it. followedTake() leaves the line number 0, and it is filled in below.
    start = followedTake(id ? *id : LineId{e.mat, e.mf, e.mt, e.ns});
    if (start) start->line = here;
    return start;
  }
  ++ns_;
  switch (phase_) {
    case Phase::SectionHead: {
      const Entry& e = entries_[j_];
      start = SectionStart{here, mat_, e.mf, e.mt};
      // Set before afterSectionEnd() is called, which compares mf_ with the MF of the next entry.
      mf_ = e.mf;
      mt_ = e.mt;
      if (e.nc <= 0) {  // a section of no lines: its section end line alone
        sectionLines_ = 0;
        afterSectionEnd();
        return start;
      }
      // The head line is the first of the NC lines. NC 3 leaves two data lines; NC 1 leaves none,
      // and the section end line is next.
      remaining_ = e.nc - 1;
      sectionLines_ = 1;
      place_ = Place::InSection;
      phase_ = remaining_ > 0 ? Phase::SectionData : Phase::SectionEnd;
      return start;
    }
    case Phase::SectionData:
      ++sectionLines_;
      if (--remaining_ == 0) phase_ = Phase::SectionEnd;
      return start;
    case Phase::SectionEnd: afterSectionEnd(); return start;
    case Phase::FileEnd:
      // j_ moves on here and not when the section ended, so listedLines() and listingLine() still
      // speak of that section while its file end line is awaited.
      ++j_;
      place_ = Place::AfterFile;
      toSectionHead();
      return start;
    default:  // the material end line
      phase_ = Phase::MaterialStart;
      mat_ = kAnyMat;
      return start;
  }
}

// Lines that end something return early; what is left begins a section and falls to the common
// code at the bottom. phase_ stands still meanwhile, until the material end line resets it.
std::optional<SectionStart> ExpectedLines::followedTake(const LineId& id) {
  ++ns_;
  switch (place_) {
    case Place::InSection:
      if (id.mt == 0)
        place_ = Place::AfterSection;
      else
        ++sectionLines_;
      return std::nullopt;
    case Place::AfterSection:
      if (id.mf == 0) {
        place_ = Place::AfterFile;
        return std::nullopt;
      }
      break;
    case Place::AfterFile:
      if (id.mat == 0) {
        phase_ = Phase::MaterialStart;
        // The next material gets a fresh chance to be read by its own directory.
        following_ = false;
        mat_ = kAnyMat;
        return std::nullopt;
      }
      break;
  }
  mf_ = id.mf;
  mt_ = id.mt;
  sectionLines_ = 1;
  place_ = Place::InSection;
  return SectionStart{0, mat_, mf_, mt_};
}

void ExpectedLines::readDescriptiveLine(std::optional<std::string_view> line) {
  const std::int64_t k = k_++;
  ++sectionLines_;
  // A line that lost or gained a column has its fields out of place: nothing is read from it.
  const std::string_view text =
      line && line->size() == kLineWidth ? *line : std::string_view{};
  if (k == descriptive::kCountsLine) {
    const auto nwd = readIntegerField(text, descriptive::kNwdField);
    const auto nxc = readIntegerField(text, descriptive::kNxcField);
    countsKnown_ = !text.empty() && nwd && nxc && *nwd >= 0 && *nxc >= 0;
    nwd_ = countsKnown_ ? *nwd : 0;
    nxc_ = countsKnown_ ? *nxc : 0;
    // The caller has to call setActualLine() before taking the line, or this number, like that of
    // each entry, names an earlier line.
    countsLine_ = actualLine_;
    return;
  }
  if (k < descriptive::kFirstTextLine) return;
  std::optional<Entry> entry;
  const auto mf = readIntegerField(text, descriptive::kEntryMfField);
  const auto mt = readIntegerField(text, descriptive::kEntryMtField);
  const auto nc = readIntegerField(text, descriptive::kEntryNcField);
  if (!text.empty() && mf && mt && nc && *mf > 0 && *mt > 0 && *nc >= 0) entry = Entry{*mf, *mt, *nc, actualLine_};
  const std::size_t kept =
      countsKnown_ ? static_cast<std::size_t>(nxc_) : kMostUncountedEntries;
  if (kept == 0) return;
  // An entry is one of the last lines; where the counts are not known, one of the last run
  // of lines that read as entries.
  if (!countsKnown_ && !entry) {
    // A line that is no entry breaks the run, so text that happened to read as entries further up
    // is dropped.
    trailing_.clear();
    return;
  }
  // The oldest slot goes, so the last NXC lines remain. With NWD 2 and NXC 2, the two text lines
  // are pushed out by the two entries.
  if (trailing_.size() == kept) trailing_.erase(trailing_.begin());
  trailing_.push_back(entry);
}

void ExpectedLines::startSections() {
  bool readable = !trailing_.empty() || (countsKnown_ && nxc_ == 0);
  if (countsKnown_ && trailing_.size() != static_cast<std::size_t>(nxc_)) readable = false;
  for (const auto& entry : trailing_)
    if (!entry) readable = false;
  // The directory lists its own section 451 first; a list that starts otherwise is not taken for a
  // directory.
  if (readable && !trailing_.empty())
    readable = trailing_.front()->mf == descriptive::kMf && trailing_.front()->mt == descriptive::kMt;
  entries_.clear();
  j_ = 0;
  // After the section end line of section 451: the file end line, unless more sections of
  // MF 1 follow (MT 452, 455, ... of a fissile material).
  place_ = Place::AfterSection;
  if (!readable) {
    listUnreadable_ = true;
    following_ = true;
    phase_ = Phase::SectionHead;
    return;
  }
  // Entry 0 is section 451 itself, already read. No slot is empty here, since such a list has
  // returned above.
  for (std::size_t k = 1; k < trailing_.size(); ++k) entries_.push_back(*trailing_[k]);
  trailing_.clear();
  const bool fileOneContinues = !entries_.empty() && entries_.front().mf == descriptive::kMf;
  phase_ = fileOneContinues ? Phase::SectionHead : Phase::File1End;
}

void ExpectedLines::toSectionHead() {
  phase_ = j_ < entries_.size() ? Phase::SectionHead : Phase::MaterialEnd;
}

void ExpectedLines::afterSectionEnd() {
  place_ = Place::AfterSection;
  // With MF 3 MT 1, MF 3 MT 102 and MF 4 MT 2 listed, the end of MT 1 leads to the head of MT 102,
  // and the end of MT 102 to the file end line.
  if (j_ + 1 >= entries_.size() || entries_[j_ + 1].mf != mf_) {
    phase_ = Phase::FileEnd;
    return;
  }
  ++j_;
  toSectionHead();
}

// Has no effect outside the listed sections, where the order of lines does not come from the
// directory.
void ExpectedLines::followLines() {
  if (phase_ == Phase::File1 || phase_ == Phase::File1End || phase_ == Phase::MaterialStart ||
      phase_ == Phase::Label || phase_ == Phase::Ended)
    return;
  following_ = true;
}

// The same as taking `count` data lines one by one. Needs dataLinesLeft() above 0 and `count` no
// greater: beyond it remaining_ would pass 0 and the section end would not be reached.
void ExpectedLines::takeDataLines(std::int64_t count) {
  remaining_ -= count;
  sectionLines_ += count;
  ns_ += static_cast<std::int32_t>(count);
  line_ += count;
  if (remaining_ == 0) phase_ = Phase::SectionEnd;
}

std::int64_t ExpectedLines::listedLines() const {
  if (phase_ == Phase::File1) return descriptiveLength();
  // While lines are followed j_ stays at the entry where following began; with no entry there the
  // answer is 0.
  return j_ < entries_.size() ? entries_[j_].nc : 0;
}

std::int64_t ExpectedLines::listingLine() const {
  if (phase_ == Phase::File1) return countsLine_;
  return j_ < entries_.size() ? entries_[j_].line : 0;
}

std::optional<std::pair<std::int32_t, std::int32_t>> ExpectedLines::listedSection() const {
  if (following_ || phase_ != Phase::SectionHead) return std::nullopt;
  return std::make_pair(entries_[j_].mf, entries_[j_].mt);
}

std::string ExpectedLines::describeNext() const {
  const ExpectedLine e = next();
  switch (e.role) {
    case LineRole::TapeLabel: return "the tape label line";
    case LineRole::MaterialHead:
    case LineRole::Descriptive:
    case LineRole::SectionHead:
    case LineRole::Data: return materialName(e.mat) + " " + sectionName(e.mf, e.mt);
    case LineRole::SectionEnd: {
      // A section end line expected at SectionHead belongs to an entry with NC 0, while mt_ still
      // names the section before it.
      const std::int32_t mt =
          phase_ == Phase::SectionHead && !following_ ? entries_[j_].mt : mt_;
      return "the section end line of " + materialName(mat_) + " " + sectionName(e.mf, mt);
    }
    case LineRole::FileEnd:
      // The file end line itself carries MF 0, so the MF comes from the last section.
      return "the file end line of " + materialName(mat_) + " MF " + std::to_string(mf_);
    case LineRole::MaterialEnd: return "the material end line of " + materialName(mat_);
    case LineRole::TapeEnd: return "the tape end line";
    case LineRole::Nothing: break;
  }
  return "nothing";
}

std::string ExpectedLines::placeInWords() const {
  const std::string inside = "inside " + materialName(mat_);
  const std::string section = sectionName(mf_, mt_);
  switch (phase_) {
    case Phase::Label: return "in its tape label line";
    case Phase::MaterialStart: return "between materials";
    case Phase::File1: return inside + " " + section;
    case Phase::Ended: return "after the tape end line";
    case Phase::SectionData:
    // All the data may have come, but until its section end line the library still stands inside
    // the section.
    case Phase::SectionEnd:
      if (!following_) return inside + " " + section;
      break;
    default: break;
  }
  // While lines are followed phase_ is out of date, so place_ decides.
  if (following_ && place_ == Place::InSection) return inside + " " + section;
  return inside + ", after " + section;
}

}  // namespace xslibgen

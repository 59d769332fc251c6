/*
 * Picks one material for each row of MaterialTable from a set of ENDF tapes and sends columns 1-66
 * of its data lines to a LineSink. write runs the steps in order: prepareTapes makes every tape
 * seekable, indexTape walks each one and adds its materials to materials_, the choice is made row
 * by row, and copyMaterial goes back to the offset noted for each chosen material. tapes_ and
 * paths_ run in parallel, and a material refers to its tape by index into both. No line goes out
 * until every row has a sound material.
 */
#include "compact/CompactWriter.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/ToolCommandLine.hpp"
#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"
#include "endf/LineColumns.hpp"
#include "endf/TapeWalker.hpp"
#include "io/LineSink.hpp"
#include "io/RecordReader.hpp"
#include "materials/MaterialTable.hpp"

namespace xslibgen {
namespace {

using Outcome = CompactWriter::Outcome;

Outcome fileTrouble(const std::string& file, const IoStatus& status) {
  return {Outcome::Kind::FileTrouble, {file + ": " + status.reason()}};
}

std::string tableName(std::int32_t row, const MaterialEntry& entry) {
  return "ZA " + std::to_string(static_cast<long>(entry.za)) + " (row " + std::to_string(row) +
         " of the table, MAT " + std::to_string(entry.mat) + " of the library)";
}

bool isDescriptive(const LineId& id) {
  return id.mf == descriptive::kMf && id.mt == descriptive::kMt && kindOf(id) == LineKind::Record;
}

std::string placeOf(const std::vector<std::string>& tapes, const TapeMaterial& material) {
  return tapes[material.tape] + " (MAT " + std::to_string(material.mat) + " at line " +
         std::to_string(material.line);
}

// Why a material may not stand for its ZA in the compact input of an incident-neutron library,
// or nothing: another sublibrary (NSUB other than 10), or a processed tape (LRP 2) unless
// those are asked for.
std::optional<std::string> whyPassedOver(const TapeMaterial& material, bool takeProcessed) {
  // A tape before ENDF-6 gives no NSUB: it is taken for the incident-neutron data it was.
  if (material.nsub && *material.nsub != descriptive::kIncidentNeutrons)
    return "NSUB " + std::to_string(*material.nsub) + ", not an incident-neutron evaluation";
  if (material.lrp == descriptive::kProcessed && !takeProcessed)
    return "LRP 2, a processed tape; --processed takes it";
  return std::nullopt;
}

}  // namespace

// Walks one tape and notes each material's place, ZA and first fault.
class TapeIndex : public TapeVisitor {
 public:
  explicit TapeIndex(std::size_t tape) : tape_(tape) {}

  // indexTape sets offset and text before it hands each line to the walker, because the callbacks
  // are given only the line number and its identifiers. A callback run with stale values would
  // note the wrong place or ZA.
  std::uint64_t offset = 0;  // of the line being given
  std::string_view text;
  std::vector<std::pair<std::int64_t, std::string>> outside;  // faults outside any material
  std::optional<std::int64_t> firstNotEndf;
  std::int64_t materialsFound = 0;

  // Holds a value from materialBegins until finishMaterial moves it to done; faults that come
  // while it is empty belong to no material.
  std::optional<TapeMaterial> current;
  std::vector<TapeMaterial> done;

  void materialBegins(std::int64_t n, const LineId& id) override {
    ++materialsFound;
    // ZA is read from the material's first line. An unreadable one becomes -1, which is no real
    // ZA, so the material is not matched to a row.
    const float za = readRealField(text, descriptive::kZaField).value_or(-1.0f);
    current = TapeMaterial{tape_, offset, n, za, id.mat, std::nullopt, {}, 0, 0, 0, std::nullopt};
  }
  void materialEnds(std::int64_t /*n*/) override { finishMaterial(); }
  void lineOfMaterial(std::int64_t /*n*/, const LineId& id) override {
    if (!current || !isDescriptive(id)) return;
    // Counts the descriptive lines from 0. copyMaterial counts the same way, so the line numbers
    // given to notes.look and later to notes.action agree.
    const std::int64_t k = current->descriptiveLines++;
    current->notes.look(k, text);
    if (k == 0) current->lrp = readIntegerField(text, descriptive::kLrpField).value_or(0);
    if (k == descriptive::kFormatLine)
      current->nfor = readIntegerField(text, descriptive::kNforField).value_or(0);
    // Depends on nfor having been read from an earlier line. When the format is older or the field
    // unreadable, nsub stays empty, and whyPassedOver does not hold that against the material.
    if (k == descriptive::kSublibraryLine && current->nfor >= descriptive::kEndf6)
      current->nsub = readIntegerField(text, descriptive::kNsubField);
  }
  void fault(std::int64_t n, TapeFault kind, const std::string& message) override {
    if (kind == TapeFault::NotEndf && !firstNotEndf) firstNotEndf = n;
    if (current) {
      // The first fault is kept, since one is enough for write to refuse the material and later
      // ones are often its consequences.
      if (!current->fault) current->fault = "line " + std::to_string(n) + ": " + message;
      if (kind == TapeFault::TapeEndInsideMaterial || kind == TapeFault::EndsInsideMaterial)
        finishMaterial();
      return;
    }
    // A few are told; the rest only counted, so that a file of junk costs no memory.
    if (outside.size() < kToldOutside)
      outside.emplace_back(n, message);
    else
      ++outsideUntold;
  }

  static constexpr std::size_t kToldOutside = 5;
  std::int64_t outsideUntold = 0;

 private:
  // Dereferences current, so it may be called only while a material is open. A faulty material
  // goes to done as well, so that write can name it with its fault.
  void finishMaterial() {
    done.push_back(*current);
    current.reset();
  }
  std::size_t tape_;
};

std::optional<Outcome> CompactWriter::indexTape(std::size_t tape) {
  const std::string& file = tapes_[tape];
  RecordReader reader;
  if (const IoStatus status = reader.open(paths_[tape]); !status.ok())
    return fileTrouble(file, status);
  TapeIndex index(tape);
  TapeWalker walker(index);
  for (;;) {
    // Taken before next(), while it still points at the start of the line about to be read. This
    // is the offset copyMaterial seeks to.
    index.offset = reader.nextOffset();
    const auto record = reader.next();
    if (!record) break;
    index.text = *record;
    walker.line(reader.lineNumber(), *record);
  }
  // The loop ends alike at the end of the tape and on a read error. The status comes before
  // finish() so that a failed read is reported as such and not as a tape that stops too early.
  if (!reader.status().ok()) return fileTrouble(file, reader.status());
  walker.finish(reader.lineNumber());
  if (index.materialsFound == 0) {
    return Outcome{Outcome::Kind::Refused,
                   {noMaterialMessage(file, reader.lineNumber(), index.firstNotEndf)}};
  }
  for (const auto& [line, message] : index.outside)
    note_(file + ":" + std::to_string(line) + ": outside any material, passed over: " + message);
  if (index.outsideUntold > 0)
    note_(file + ": " + std::to_string(index.outsideUntold) +
          " more line(s) outside any material, passed over");
  // Materials are kept in the order of the tapes named and then of their place on the tape, which
  // is what makes the first suitable one win in write.
  materials_.insert(materials_.end(), index.done.begin(), index.done.end());
  return std::nullopt;
}

std::optional<Outcome> CompactWriter::copyMaterial(const TapeMaterial& material, LineSink& out) {
  const std::string& file = tapes_[material.tape];
  RecordReader reader;
  if (const IoStatus status = reader.open(paths_[material.tape]); !status.ok())
    return fileTrouble(file, status);
  // The second argument is the number of the line before the material, so that reader.lineNumber()
  // can go on from there.
  if (const IoStatus status = reader.seekTo(material.offset, material.line - 1); !status.ok())
    return fileTrouble(file, status);
  const bool dropNotes = material.notes.present();
  std::int64_t descriptiveLine = 0;
  // Columns 67-75 of the data line before: a line that carries the same is a data line too.
  constexpr std::size_t kTagWidth = 9;
  char tag[kTagWidth];
  bool tagHeld = false;
  while (const auto record = reader.next()) {
    // The short way for most data lines: when columns 67-75 repeat those of the data line before,
    // the line belongs to the same section and is copied without parsing. The size check comes
    // first because memcmp reads up to column 75.
    if (tagHeld && record->size() >= kCopiedColumns + kTagWidth &&
        std::memcmp(record->data() + kCopiedColumns, tag, kTagWidth) == 0) {
      std::memcpy(out.appendLine(kCopiedColumns), record->data(), kCopiedColumns);
      continue;
    }
    tagHeld = false;
    const std::optional<LineId> id = readLineId(*record);
    const LineKind kind = id ? kindOf(*id) : LineKind::Record;
    // The end line of the material stops the copy, while section and file end lines are skipped
    // below, so the sink gets data lines alone.
    if (kind == LineKind::MaterialEnd || kind == LineKind::TapeEnd) break;
    if (kind != LineKind::Record) continue;
    std::optional<std::string> lowered;
    if (dropNotes && id && isDescriptive(*id)) {
      // The count goes up for dropped lines too, because actions are looked up by the line's place
      // in the tape, not in the output.
      const AddedNotes::Action action = material.notes.action(descriptiveLine++);
      if (action == AddedNotes::Action::Drop) continue;
      if (action == AddedNotes::Action::LowerCount) lowered = withCountLowered(*record);
    }
    // Descriptive lines hold no tag. If they did, the next one would take the short way, miss its
    // count and escape being dropped or changed.
    if (id && !isDescriptive(*id) && record->size() >= kCopiedColumns + kTagWidth) {
      std::memcpy(tag, record->data() + kCopiedColumns, kTagWidth);
      tagHeld = true;
    }
    char* const line = out.appendLine(kCopiedColumns);
    // The text must not exceed kCopiedColumns, or the blank fill below would get a wrapped, huge
    // length. A shorter line is filled up to 66 columns.
    const std::string_view columns =
        lowered ? std::string_view(*lowered) : record->substr(0, kCopiedColumns);
    std::memcpy(line, columns.data(), columns.size());
    std::memset(line + columns.size(), ' ', kCopiedColumns - columns.size());
  }
  if (!reader.status().ok()) return fileTrouble(file, reader.status());
  return std::nullopt;
}

CompactWriter::~CompactWriter() {
  // The copies stay open until now because paths_ names them through their descriptors, and an
  // unnamed file is gone once its last descriptor closes.
  for (const int fd : spools_) ::close(fd);
}

// Copies a stream to an unnamed file and leaves its descriptor last in spools_, where prepareTapes
// picks it up. An empty TMPDIR counts as unset and gives /tmp.
std::optional<Outcome> CompactWriter::spool(const std::string& tape, const std::string& path) {
  const char* folder = std::getenv("TMPDIR");
  const int copy =
      ::open(folder && *folder ? folder : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (copy < 0) return fileTrouble("a temporary copy of " + tape, IoStatus::refused(errno));
  // Stored before anything else can fail, so that the destructor closes it on every path.
  spools_.push_back(copy);
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fileTrouble(tape, IoStatus::refused(errno));
  std::string block(RecordReader::kBlockSize, '\0');
  std::optional<Outcome> trouble;
  for (;;) {
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) trouble = fileTrouble(tape, IoStatus::refused(errno));
      break;
    }
    // write may take fewer bytes than asked: if 40 of 100 are taken, the next turn offers the
    // remaining 60. A write that takes none is reported as a full medium, which also keeps the
    // loop from spinning.
    for (std::size_t done = 0; done < static_cast<std::size_t>(n) && !trouble;) {
      const ssize_t w = ::write(copy, block.data() + done, static_cast<std::size_t>(n) - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0)
        trouble =
            fileTrouble("the temporary copy of " + tape, IoStatus::refused(w < 0 ? errno : ENOSPC));
      else
        done += static_cast<std::size_t>(w);
    }
    if (trouble) break;
  }
  ::close(in);
  return trouble;
}

std::optional<Outcome> CompactWriter::prepareTapes() {
  // A tape named twice is read once; a pipe or FIFO is read once into an unnamed temporary
  // file, which the copy then seeks in.
  std::vector<std::pair<dev_t, ino_t>> seen;
  std::vector<std::string> names, paths;
  for (const std::string& tape : tapes_) {
    struct stat info {};
    const std::string path = tools::inputPath(tape);
    if (::stat(path.c_str(), &info) != 0) return fileTrouble(tape, IoStatus::refused(errno));
    if (S_ISREG(info.st_mode)) {
      // Device and inode identify the file itself, so a second path or a link to the same tape is
      // skipped too, and the first name given is the one shown in messages.
      const std::pair<dev_t, ino_t> key{info.st_dev, info.st_ino};
      bool again = false;
      for (const auto& other : seen) again = again || other == key;
      if (again) continue;
      seen.push_back(key);
      names.push_back(tape);
      paths.push_back(path);
      continue;
    }
    if (auto trouble = spool(tape, path)) return trouble;
    names.push_back(tape);
    // Opening this path gives a regular file read from its start, although the writing in spool
    // left the descriptor's own position at the end.
    paths.push_back("/proc/self/fd/" + std::to_string(spools_.back()));
  }
  // Replaced together, after the loop over the old tapes_, so that one index stands for the same
  // tape in both lists.
  tapes_ = std::move(names);
  paths_ = std::move(paths);
  return std::nullopt;
}

CompactWriter::Outcome CompactWriter::write(LineSink& out) {
  if (auto trouble = prepareTapes()) return *trouble;
  for (std::size_t tape = 0; tape < tapes_.size(); ++tape)
    if (auto trouble = indexTape(tape)) return *trouble;

  // Every material that is missing or not sound is named, before anything is written.
  std::vector<const TapeMaterial*> chosen;
  std::vector<std::string> problems;
  for (std::int32_t row = 1; row <= MaterialTable::kSize; ++row) {
    const MaterialEntry& entry = MaterialTable::entry(row);
    // The first incident-neutron evaluation named (a processed tape first, when asked for);
    // every other material of the ZA is named in one note, with why it was passed over.
    std::vector<const TapeMaterial*> candidates;
    // candidates and later chosen point into materials_, which must not grow or be reordered until
    // the copying is done.
    for (const TapeMaterial& material : materials_)
      if (material.za == entry.za) candidates.push_back(&material);
    const TapeMaterial* found = nullptr;
    for (const TapeMaterial* material : candidates) {
      if (whyPassedOver(*material, choices_.takeProcessed)) continue;
      // With takeProcessed, an LRP 2 material replaces an earlier one of another LRP, but not an
      // earlier LRP 2. For LRP 0, 2, 2 in tape order, the second is taken.
      const bool better = found == nullptr || (choices_.takeProcessed &&
                                               material->lrp == descriptive::kProcessed &&
                                               found->lrp != descriptive::kProcessed);
      if (better) found = material;
    }
    std::string others;
    for (const TapeMaterial* material : candidates) {
      if (material == found) continue;
      // Empty for a material that was suitable but came after the chosen one; it is then listed by
      // its place alone.
      const std::optional<std::string> why = whyPassedOver(*material, choices_.takeProcessed);
      // Appended piece by piece: GCC 12's LTO took the one expression for an overflowing copy.
      if (!others.empty()) others += ", ";
      others += placeOf(tapes_, *material);
      if (why) others += ": " + *why;
      others += ")";
    }
    if (found == nullptr) {
      problems.push_back(candidates.empty()
                             ? "no material with " + tableName(row, entry) + " in the tapes"
                             : "no incident-neutron evaluation with " + tableName(row, entry) +
                                   " in the tapes; passed over: " + others);
      continue;
    }
    const std::string place = placeOf(tapes_, *found) + ")";
    if (!others.empty())
      note_(tableName(row, entry) + " is taken from " + place + "; also found in " + others);
    // A fault in the chosen material refuses the row, even when another candidate is sound: the
    // user has to settle it, and the note above has already named the others.
    if (found->fault) {
      problems.push_back("the material with " + tableName(row, entry) + " at line " +
                         std::to_string(found->line) + " of " + tapes_[found->tape] +
                         " is not sound: MAT " + std::to_string(found->mat) + ", " + *found->fault);
      continue;
    }
    chosen.push_back(found);
  }
  // All rows have been looked at by now, so one run tells the user every problem.
  if (!problems.empty()) return {Outcome::Kind::Refused, problems};

  // The comment lines xslibgen added come out again; the user is told where.
  std::vector<std::int64_t> withNotes(tapes_.size(), 0);
  for (const TapeMaterial* material : chosen)
    if (material->notes.present()) ++withNotes[material->tape];
  const auto tapesWithNotes = static_cast<std::size_t>(
      std::count_if(withNotes.begin(), withNotes.end(), [](std::int64_t n) { return n > 0; }));
  // With notes on three tapes holding 2, 1 and 4 such materials, one line speaks of 7 materials on
  // 3 tapes. With a single such tape, or with eachTape, each tape gets its own line.
  if (tapesWithNotes > 1 && !choices_.eachTape) {
    // The tapes of extract --split, say: one line for them all.
    std::int64_t materials = 0;
    for (const std::int64_t n : withNotes) materials += n;
    note_("the six comment lines xslibgen adds are taken out of " + std::to_string(materials) +
          " material(s) on " + std::to_string(tapesWithNotes) +
          " tapes, NWD and NC(451) lowered by 6 (--verbose names each tape)");
  } else {
    for (std::size_t tape = 0; tape < tapes_.size(); ++tape)
      if (withNotes[tape] > 0)
        note_(tapes_[tape] + ": the six comment lines xslibgen adds are taken out of " +
              std::to_string(withNotes[tape]) + " material(s), NWD and NC(451) lowered by 6");
  }
  // Goes by table row, not by tape order, which is why each copy seeks to its own material.
  // Trouble here can come after earlier materials have already gone to the sink.
  for (const TapeMaterial* material : chosen)
    if (auto trouble = copyMaterial(*material, out)) return *trouble;
  return {};
}

}  // namespace xslibgen

/*
 * Takes single sections out of an ENDF library or tape: points, text, material name and resonance
 * parameters. Each read of a section's lines goes through seekSection, which finds the section by
 * the directory file or, without one, by a tape index made on first need, and leaves the shared
 * library reader just before it. The caller then pulls lines until the section ends, so a seek
 * must be followed by its own reading before the next seek. describe sets the MAT and MT that
 * readPoints relies on. An empty optional means success throughout, a Failure says what went
 * wrong.
 */
#include "plot/CrossSectionSource.hpp"

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"
#include "endf/SectionReadings.hpp"
#include "endf/Tab1Section.hpp"
#include "physics/PointwiseCrossSection.hpp"

namespace xslibgen {
namespace {

constexpr std::int32_t kCrossSectionFile = 3;
constexpr SectionId resonanceSection(std::int32_t mat) { return {mat, 2, 151}; }
// ZSYMAM: columns 1-11 of the first text line of section 451.
constexpr std::int64_t kZsymamLine = descriptive::kFirstTextLine;

}  // namespace

// The leading true marks trouble with the file itself, so a caller can tell it from a bad or
// absent section.
CrossSectionSource::Failure CrossSectionSource::fileTrouble(const std::string& file,
                                                            const IoStatus& status) const {
  return {true, file + ": " + status.reason()};
}

// Blames the section rather than the file. `line` is a line of the library, not of the section.
CrossSectionSource::Failure CrossSectionSource::unsound(std::int64_t line, const SectionId& section,
                                                        const std::string& what) const {
  return {false, libraryPath_ + ":" + std::to_string(line) + ": MAT " +
                     std::to_string(section.mat) + " MT " + std::to_string(section.mt) + ": " +
                     what};
}

// Does nothing once the index is there, so every user of tape_ calls it before dereferencing.
// After a failure tape_ stays empty and the next call tries again, opening the library only if it
// is not open yet.
std::optional<CrossSectionSource::Failure> CrossSectionSource::indexTape() {
  if (tape_) return std::nullopt;
  if (!library_.isOpen())
    if (const IoStatus status = library_.open(libraryPath_); !status.ok())
      return fileTrouble(libraryPath_, status);
  // Built in a local and moved into tape_ only once it has read well and holds a material, since a
  // filled tape_ counts as finished.
  TapeIndex index;
  if (const IoStatus status = index.build(library_); !status.ok())
    return fileTrouble(libraryPath_, status);
  if (index.materials().empty())
    return Failure{false, index.noMaterialMessage(libraryPath_)};
  tape_ = std::move(index);
  return std::nullopt;
}

std::string CrossSectionSource::listedNowhere(const SectionId& section) const {
  const std::string title = "section MAT " + std::to_string(section.mat) + " MF " +
                            std::to_string(section.mf) + " MT " + std::to_string(section.mt);
  return directoryPath_ ? *directoryPath_ + " lists no " + title : libraryPath_ + " has no " + title;
}

// Success with `line` at 0 means the section is not listed, and the reader has then not been
// placed for it, so callers test `line` before reading. Whether absence is an error is left to
// them: readTable refuses, readMaterialName goes on without it.
std::optional<CrossSectionSource::Failure> CrossSectionSource::seekSection(
    SectionId section, std::int64_t& line, std::optional<std::int32_t>* otherMf) {
  line = 0;
  if (!directoryPath_) {
    if (auto failure = indexTape()) return failure;
    const std::optional<SectionPlace> place = tape_->find(section);
    if (!place) {
      // The first match wins, since a filled otherMf blocks later ones: for an MT held in MF 4 and
      // then MF 33 it gives 4. The caller passes it in empty.
      if (otherMf != nullptr)
        for (const IndexedSection& s : tape_->sections())
          if (s.section.mat == section.mat && s.section.mt == section.mt && !*otherMf)
            *otherMf = s.section.mf;
      return std::nullopt;
    }
    if (const IoStatus status = library_.seekTo(place->offset, place->line - 1); !status.ok())
      return fileTrouble(libraryPath_, status);
    line = place->line;
    return std::nullopt;
  }
  // A local reader, opened anew for each lookup, so searching the directory does not move
  // library_.
  RecordReader directory;
  if (const IoStatus status = directory.open(*directoryPath_); !status.ok())
    return fileTrouble(*directoryPath_, status);
  const DirectoryEntryFound found = findInDirectory(directory, section);
  // Asked before the result is used, because a read that broke off can look like a section that is
  // not listed.
  if (!directory.status().ok()) return fileTrouble(*directoryPath_, directory.status());
  if (otherMf != nullptr) *otherMf = found.otherMf;
  if (!found.position) return std::nullopt;

  if (!library_.isOpen())
    if (const IoStatus status = library_.open(libraryPath_); !status.ok())
      return fileTrouble(libraryPath_, status);
  // The directory only says where to begin; the finder then looks for the start in the library
  // itself. A section the directory lists but the finder does not meet is a Failure, not a `line`
  // of 0, as the two files then disagree.
  const auto [entry, exact] = libraryEntryFor(found);
  SectionFinder finder(library_, section);
  const std::optional<SectionFinder::Start> start = finder.findStart(entry, exact);
  if (!finder.status().ok()) return fileTrouble(libraryPath_, finder.status());
  if (!start)
    return Failure{false, notThisLibrary(entry, libraryPath_, section, finder.lineIdAt(entry))};
  if (const IoStatus status = library_.seekTo(start->offset, start->line - 1); !status.ok())
    return fileTrouble(libraryPath_, status);
  line = start->line;
  return std::nullopt;
}

// MAT and MT are taken from `out`, so describe must have run. Only the line, the point count and
// the table are written; the name and resonances stay as they are.
std::optional<CrossSectionSource::Failure> CrossSectionSource::readPoints(
    CrossSection& out, const PointVisitor& visit) {
  return readTable({out.mat, kCrossSectionFile, out.mt}, out, visit);
}

// With a directory this succeeds with an empty note. On a tape a refusal becomes a Failure of the
// section kind, and the note stays empty.
std::optional<CrossSectionSource::Failure> CrossSectionSource::chooseCopy(
    std::int32_t mat, std::optional<double> kelvin, std::string& note) {
  note.clear();
  if (directoryPath_) return std::nullopt;
  if (auto failure = indexTape()) return failure;
  const tools::CopyChosen chosen = tools::chooseCopy(*tape_, libraryPath_, mat, kelvin, true, "shown");
  if (!chosen.refusal.empty()) return Failure{false, chosen.refusal};
  note = chosen.note;
  return std::nullopt;
}

// A material that is not there gives an empty list, not a Failure. When a directory read breaks
// off, `out` may hold the entries before the break, so use it only on success.
std::optional<CrossSectionSource::Failure> CrossSectionSource::sectionsOf(
    std::int32_t mat, std::vector<SectionId>& out) {
  out.clear();
  if (directoryPath_) {
    RecordReader directory;
    if (const IoStatus status = directory.open(*directoryPath_); !status.ok())
      return fileTrouble(*directoryPath_, status);
    for (const DirectorySection& entry : sectionsInDirectory(directory))
      if (entry.section.mat == mat) out.push_back(entry.section);
    if (!directory.status().ok()) return fileTrouble(*directoryPath_, directory.status());
    return std::nullopt;
  }
  if (auto failure = indexTape()) return failure;
  for (const IndexedSection& entry : tape_->sections())
    if (entry.section.mat == mat) out.push_back(entry.section);
  return std::nullopt;
}

std::optional<CrossSectionSource::Failure> CrossSectionSource::sectionText(
    const SectionId& section, SectionText& out) {
  out = SectionText{section, 0, {}};
  if (auto failure = seekSection(section, out.line)) return failure;
  if (out.line == 0) return Failure{false, listedNowhere(section)};
  for (;;) {
    const auto record = library_.next();
    if (!record) break;
    // MAT and MF are tested before the line is kept, MT after. So the end line, with the same MAT
    // and MF but another MT, is the last one taken, while a line of another file or material is
    // not taken at all.
    const std::optional<LineId> id = readLineId(*record);
    if (!id || id->mat != section.mat || id->mf != section.mf) break;
    out.lines.emplace_back(*record);
    if (id->mt != section.mt) break;  // the section end line
  }
  // next() gives nothing both at the end of the library and on a read error; only the status tells
  // them apart.
  if (!library_.status().ok()) return fileTrouble(libraryPath_, library_.status());
  return std::nullopt;
}

// Clears `out` first, so points read earlier are lost: call it before readPoints.
std::optional<CrossSectionSource::Failure> CrossSectionSource::describe(std::int32_t mat,
                                                                        std::int32_t mt,
                                                                        CrossSection& out,
                                                                        bool resonancesOfAll) {
  out = CrossSection{};
  out.mat = mat;
  out.mt = mt;
  if (auto failure = readMaterialName(mat, out)) return failure;
  // Section 2/151 only for the reactions its parameters make.
  if (!physics::mayReconstruct(mt) && !resonancesOfAll) return std::nullopt;
  // Kept because readResonanceRegion may set resonances, resolvedRegion and resonanceTrouble;
  // putting the whole copy back drops all three at once.
  const CrossSection without = out;
  // mayReconstruct is the wide test, made before the parameters are known; the narrower ones
  // decide here. An MT that passes only the wide test loses its resonanceTrouble message too.
  auto failure = readResonanceRegion(mat, out);
  // A reaction the parameters do not make after all (no R-Matrix Limited pair of it): as if
  // they had not been read.
  if (!failure && !resonancesOfAll && !physics::reconstructs(mt) &&
      !(out.resonances && physics::reconstructs(mt, *out.resonances)))
    out = without;
  return failure;
}

std::optional<CrossSectionSource::Failure> CrossSectionSource::readTable(
    const SectionId& section, CrossSection& out, const PointVisitor& visit) {
  std::optional<std::int32_t> otherMf;
  if (auto failure = seekSection(section, out.line, &otherMf)) return failure;
  const std::string name =
      "MAT " + std::to_string(section.mat) + " MT " + std::to_string(section.mt);
  if (out.line == 0) {
    if (otherMf)
      return Failure{false, name + " is no MF 3 section: " +
                                (directoryPath_ ? *directoryPath_ + " lists it" : libraryPath_ + " has it") +
                                " in MF " + std::to_string(*otherMf)};
    return Failure{false, listedNowhere(section)};
  }
  Tab1Reader decode(visit ? Tab1Reader::Points::Streamed : Tab1Reader::Points::Kept);
  // With a visitor, the points arrive in batches. On the first, where firstPointHeld() is 0,
  // out.table gets its head and ranges before any point is visited, so that the visitor can look
  // up interpolation laws. Without a visitor the callback does nothing and the table is taken
  // whole at the end.
  const Tab1SectionRead read =
      readTab1Section([this] { return library_.next(); }, section, decode,
                      [&] {
                        if (!visit) return;
                        const Tab1Record& held = decode.record();
                        if (decode.firstPointHeld() == 0 && !held.x.empty()) {
                          // The control line and the ranges are read: the visitor may look at them
                          // now.
                          out.table = held;
                          out.table.x.clear();
                          out.table.y.clear();
                        }
                        for (std::size_t k = 0; k < held.x.size(); ++k) visit(held.x[k], held.y[k]);
                      });
  switch (read.outcome) {
    case Tab1SectionRead::Outcome::Read: break;
    case Tab1SectionRead::Outcome::Ended:
      // A read error also ends the section early, so the status is asked first; otherwise it would
      // be reported as a library that is cut short.
      if (!library_.status().ok()) return fileTrouble(libraryPath_, library_.status());
      return unsound(library_.lineNumber(), section, "the library ends inside the section");
    case Tab1SectionRead::Outcome::Unsound:
      return unsound(library_.lineNumber(), section, read.message);
  }
  out.points = decode.pointCount();
  // A streamed section without points never reached the step that fills out.table, so its head is
  // taken here. With streamed points out.table already has the head and must not be replaced by
  // what the decoder holds.
  if (!visit || out.points == 0) out.table = decode.take();
  return std::nullopt;
}

std::optional<CrossSectionSource::Failure> CrossSectionSource::readMaterialName(std::int32_t mat,
                                                                                CrossSection& out) {
  // Set first, so that every early way out below leaves a usable name: no section 451, one that is
  // too short, or a blank name field.
  out.material = "MAT " + std::to_string(mat);
  std::int64_t line = 0;
  if (auto failure = seekSection({mat, descriptive::kMf, descriptive::kMt}, line)) return failure;
  if (line == 0) return std::nullopt;
  // Counts from the head line at k = 0 and includes the name's line, hence the <=.
  for (std::int64_t k = 0; k <= kZsymamLine; ++k) {
    const auto record = library_.next();
    if (!record) break;
    const std::optional<LineId> id = readLineId(*record);
    if (!id || id->mat != mat || id->mf != descriptive::kMf || id->mt != descriptive::kMt) break;
    if (k == 0) out.awr = readDoubleField(*record, 2).value_or(0.0);
    if (k == kZsymamLine) {
      const std::string name = zsymam(*record);
      if (!name.empty()) out.material = name;
    }
  }
  if (!library_.status().ok()) return fileTrouble(libraryPath_, library_.status());
  return std::nullopt;
}

// An absent section, parameters that do not read and parameters without resonances all count as
// success; only a file that cannot be read is a Failure. The MF 3 points can so be shown in any of
// these cases.
std::optional<CrossSectionSource::Failure> CrossSectionSource::readResonanceRegion(
    std::int32_t mat, CrossSection& out) {
  // Section 2/151, its lines up to the section end line.
  std::int64_t line = 0;
  if (auto failure = seekSection(resonanceSection(mat), line)) return failure;
  if (line == 0) return std::nullopt;
  std::vector<std::string> lines;
  for (;;) {
    const auto record = library_.next();
    if (!record) break;
    const std::optional<LineId> id = readLineId(*record);
    // Unlike sectionText, this leaves the end line out: the parameter reader gets the section's
    // own lines alone.
    if (!id || id->mat != mat || id->mf != 2 || id->mt != 151) break;
    lines.emplace_back(*record);
  }
  if (!library_.status().ok()) return fileTrouble(libraryPath_, library_.status());
  ResonanceParameters parameters;
  if (const auto error = readResonanceParameters(lines, parameters)) {
    out.resonanceTrouble = libraryPath_ + ":" + std::to_string(line + error->line - 1) + ": MAT " +
                           std::to_string(mat) + " MF 2 MT 151: " + error->message;
    return std::nullopt;
  }
  // The scattering radius alone (LRU 0) adds nothing to MF 3: the section is shown as written.
  if (!givesResonances(parameters)) return std::nullopt;
  // Looks at the first range of the first isotope alone; if that is not LRU 1, no region is set
  // but the parameters are still kept. This comes before the move below because `first` refers
  // into `parameters`.
  if (!parameters.isotopes.empty() && !parameters.isotopes[0].ranges.empty()) {
    const EnergyRange& first = parameters.isotopes[0].ranges[0];
    if (first.lru == 1) out.resolvedRegion = std::make_pair(first.el, first.eh);
  }
  out.resonances = std::move(parameters);
  return std::nullopt;
}

}  // namespace xslibgen

/*
 * Opens a library with its directory and serves section texts, cross sections and material facts
 * from it. The constructor indexes the directory; enter() uses that index to put the one library
 * reader before a section's first line, and the reading methods go on from there. They share that
 * reader, so each reading needs its own enter(), whatever was read before. Failures leave as
 * exceptions, which separate a refused file, content that does not fit and a section the directory
 * does not list.
 */
#include "library/LibraryFiles.hpp"

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"
#include "endf/SectionReadErrors.hpp"
#include "endf/Tab1Section.hpp"
#include "library/FileKind.hpp"
#include "library/SectionFinder.hpp"

namespace xslibgen {

LibraryFiles::LibraryFiles(std::string libraryPath, std::string directoryPath)
    : libraryPath_(std::move(libraryPath)), directoryPath_(std::move(directoryPath)) {
  RecordReader directory;
  if (const IoStatus status = directory.open(directoryPath_); !status.ok())
    throw FileRefused{status.error, directoryPath_};
  if (const IoStatus status = library_.open(libraryPath_); !status.ok())
    throw FileRefused{status.error, libraryPath_};
  if (looksLikeDirectoryFile(libraryPath_) && !looksLikeDirectoryFile(directoryPath_))
    throw DataUnsound{libraryPath_ + " is a directory file and " + directoryPath_ +
                      " is not: the two look swapped; give the library first, then its "
                      "directory file"};
  for (const DirectorySection& listed : sectionsInDirectory(directory)) {
    // The value stored is the index the section is about to get in both sections_ and entries_,
    // which must grow together: the third distinct section gets 2. For a repeated key emplace()
    // inserts nothing and neither vector grows.
    if (!index_.emplace(keyOf(listed.section), sections_.size()).second)
      continue;  // the first counts
    sections_.push_back(listed.section);
    entries_.push_back(listed.entry);
  }
  // The list ends the same way at the end of the file and at a failed read; only the status tells
  // a complete directory from a cut one.
  if (!directory.status().ok()) throw FileRefused{directory.status().error, directoryPath_};
}

void LibraryFiles::libraryRefused() const {
  throw FileRefused{library_.status().error, libraryPath_};
}

void LibraryFiles::unsound(const std::string& what) const {
  throw DataUnsound{libraryPath_ + ":" + std::to_string(library_.lineNumber()) + ": " + what};
}

std::int64_t LibraryFiles::enter(const SectionId& section) {
  const auto found = index_.find(keyOf(section));
  if (found == index_.end()) throw SectionMissing{section};
  const LibraryStartFound start =
      enterLibrary(library_, libraryPath_, section, entries_[found->second]);
  // The status is tested before the start, because a failed read also leaves the start empty and
  // would otherwise be reported as a disagreement between library and directory.
  if (!start.status.ok()) throw FileRefused{start.status.error, libraryPath_};
  if (!start.start) throw DataUnsound{start.refusal};
  return start.start->line;
}

SectionText LibraryFiles::section(const SectionId& section) {
  SectionText text{section, enter(section), {}};
  for (;;) {
    const auto record = library_.next();
    if (!record) {
      if (!library_.status().ok()) libraryRefused();
      unsound("the library ends inside " + sectionTitle(section));
    }
    const std::optional<LineId> id = readLineId(*record);
    // The end line is accepted by its kind, since its MT is not the section's. MAT and MF must
    // still agree, so the end of another file or material does not close this section.
    const bool ofSection = id && id->mat == section.mat && id->mf == section.mf &&
                           (id->mt == section.mt || kindOf(*id) == LineKind::SectionEnd);
    if (!ofSection) unsound(sectionTitle(section) + " has no section end line");
    // Stored before the end test, so the returned text includes the section end line.
    text.lines.emplace_back(*record);
    if (kindOf(*id) == LineKind::SectionEnd) return text;
  }
}

Tab1Record LibraryFiles::crossSection(std::int32_t mat, std::int32_t mt) {
  const SectionId section{mat, 3, mt};
  enter(section);
  Tab1Reader decode;
  const Tab1SectionRead read = readTab1Section([this] { return library_.next(); }, section, decode);
  switch (read.outcome) {
    case Tab1SectionRead::Outcome::Read: break;
    case Tab1SectionRead::Outcome::Ended:
      // Ended covers a failed read as well as a true end. Both calls here throw, so control does
      // not run on into the next case.
      if (!library_.status().ok()) libraryRefused();
      unsound("the library ends inside " + sectionTitle(section));
    case Tab1SectionRead::Outcome::Unsound: unsound(sectionTitle(section) + ": " + read.message);
  }
  return decode.take();
}

const std::vector<MaterialInfo>& LibraryFiles::materials() {
  if (materials_) return *materials_;
  std::vector<MaterialInfo> materials;
  for (const SectionId& section : sections_) {
    // Sections are grouped by runs of equal MAT in directory order: 125, 125, 128 gives two
    // materials, and the library is entered once for each.
    if (materials.empty() || materials.back().mat != section.mat) {
      MaterialInfo material;
      material.mat = section.mat;
      // The head record of the material's first section; ZSYMAM from its section 451.
      enter(section);
      const bool descriptiveSection =
          section.mf == descriptive::kMf && section.mt == descriptive::kMt;
      DescriptiveFacts facts;
      for (std::int64_t k = 0;; ++k) {
        const auto record = library_.next();
        if (!record) {
          if (!library_.status().ok()) libraryRefused();
          unsound("the library ends inside " + sectionTitle(section));
        }
        if (!descriptiveSection) {
          readHeadRecord(*record, material);
          break;
        }
        // Leaving the loop here is no error: the material keeps what the lines so far have given.
        const std::optional<LineId> id = readLineId(*record);
        if (!id || id->mat != section.mat || id->mf != section.mf || id->mt != section.mt ||
            kindOf(*id) == LineKind::SectionEnd || !facts.line(k, *record, material))
          break;
      }
      materials.push_back(std::move(material));
    }
    materials.back().sections.push_back(section);
  }
  // Stored only when complete, so an exception on the way leaves the cache empty and the next call
  // starts over.
  materials_ = std::move(materials);
  return *materials_;
}

}  // namespace xslibgen

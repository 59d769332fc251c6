#pragma once
// A library and its directory file, as the Python module's Library and the companions read them:
// the directory read once when it is opened, every section then reached with a seek, as
// xslibgen-section reaches it; the materials' names read from their sections 451 when first asked
// for.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"
#include "io/RecordReader.hpp"
#include "library/SectionFinder.hpp"

namespace xslibgen {

class LibraryFiles {
 public:
  LibraryFiles(std::string libraryPath, std::string directoryPath);

  const std::vector<SectionId>& sections() const { return sections_; }
  bool contains(const SectionId& section) const { return index_.count(keyOf(section)) > 0; }
  const std::vector<MaterialInfo>& materials();
  SectionText section(const SectionId& section);
  Tab1Record crossSection(std::int32_t mat, std::int32_t mt);
  const std::string& libraryPath() const { return libraryPath_; }
  const std::string& directoryPath() const { return directoryPath_; }

 private:
  // Leaves the library reader before the section's first line; its line number.
  std::int64_t enter(const SectionId& section);
  [[noreturn]] void libraryRefused() const;
  [[noreturn]] void unsound(const std::string& what) const;

  std::string libraryPath_, directoryPath_;
  RecordReader library_;
  std::vector<SectionId> sections_;
  std::vector<DirectoryEntryFound> entries_;
  std::map<SectionKey, std::size_t> index_;
  std::optional<std::vector<MaterialInfo>> materials_;
};

}  // namespace xslibgen

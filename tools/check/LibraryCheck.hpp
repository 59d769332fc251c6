#pragma once
// Verifies a library and its directory file in one pass over both, holding no more than the
// section directory of the material being read.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "formats/LibraryLine.hpp"
#include "formats/SectionListCheck.hpp"

namespace xslibgen {

class RecordFile;

class LibraryCheck {
 public:
  // Told of every problem: which file, its line number, what is wrong.
  using Report =
      std::function<void(const std::string& file, std::int64_t line, const std::string& message)>;

  LibraryCheck(RecordFile& library, RecordFile& directory, Report report)
      : library_(library), directory_(directory), report_(std::move(report)) {}

  // Reads both files through; the number of problems found.
  std::int64_t run();

  std::int64_t materials() const { return materials_; }
  std::int64_t sections() const { return sections_; }
  std::int64_t lines() const { return lines_; }

 private:
  void checkLine(std::int64_t n, std::string_view line);
  void startMaterial(const LineId& id);
  void beginSection(std::int64_t n, const LineId& id);
  void endSection();
  void closeUnendedSection(std::int64_t n);
  void checkDirectoryLine(std::int64_t n, const LineId& id);
  void checkBlankText(std::int64_t n, std::string_view line, const char* kind);
  void problem(std::int64_t line, const std::string& message);
  void directoryProblem(std::int64_t line, const std::string& message);

  RecordFile& library_;
  RecordFile& directory_;
  Report report_;
  std::int64_t problems_ = 0;
  std::int64_t materials_ = 0, sections_ = 0, lines_ = 0;

  bool inMaterial_ = false;
  bool sawTapeEnd_ = false;
  bool reportedAfterTapeEnd_ = false;
  std::int32_t mat_ = 0;
  std::int32_t expectedNs_ = 0;
  bool fileOpen_ = false;
  std::int32_t fileMf_ = 0;
  std::int32_t lastClosedMf_ = 0;
  bool inSection_ = false;
  bool firstSection_ = false;
  bool inDescriptiveSection_ = false;
  std::int32_t sectionMf_ = 0, sectionMt_ = 0;
  std::int64_t sectionStart_ = 0, sectionLines_ = 0;
  SectionListCheck sectionList_;

  std::int64_t directoryLine_ = 0;
  std::int64_t lastPosition_ = 0;
  bool directoryExhausted_ = false;
};

}  // namespace xslibgen

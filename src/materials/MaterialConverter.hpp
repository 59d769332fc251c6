#pragma once
// Converts one material of the compact input into its lines of the library and the directory
// file: section 451 rewritten with six comment lines added, then every data section copied,
// each line written as soon as it has been read.

#include <cstdint>
#include <functional>
#include <string_view>

#include "endf/LineColumns.hpp"
#include "io/LineBreak.hpp"
#include "materials/SectionDirectory.hpp"

namespace xslibgen {

class InputReader;
class TapeWriter;
class DirectoryWriter;

enum class ConversionResult { Completed, DamagedInput };

// Shows one progress record: MAT, MF, MT of the section about to be written.
using ProgressReporter = std::function<void(std::int32_t mat, std::int32_t mf, std::int32_t mt)>;

class MaterialConverter {
 public:
  // Lines added to the descriptive text of section 451, and so to NWD and to NC of entry 1.
  static constexpr std::int32_t kAddedCommentLines = 6;

  // Each section's library position is the number of the next line the tape writer writes.
  // The data lines are copied by the loop built for `lineScan`, which the processor must have.
  MaterialConverter(InputReader& input, TapeWriter& tape, DirectoryWriter& directory,
                    ProgressReporter showProgress, LineScan lineScan = lineScanOfThisProcessor());

  ConversionResult convertMaterial(std::int32_t materialIndex);
  ConversionResult rewriteDescriptiveSection(std::int32_t materialIndex);
  ConversionResult copyDataSections();

 private:
  std::string_view text() const { return {line_.data(), line_.size()}; }
  // Takes a line of section 451 into the line buffer, where counts may be rewritten.
  void take(std::string_view line);
  bool headRecordCarriesTableZa(std::string_view line) const;
  void writeDescriptiveLine();
  void writeAddedCommentLines();
  // Replaces field 5 (columns 45-55) of the line buffer by a count: NWD, or NC of entry 1.
  void rewriteField5(std::int32_t count);

  InputReader& input_;
  TapeWriter& tape_;
  DirectoryWriter& directory_;
  ProgressReporter showProgress_;

  std::int32_t materialIndex_ = 0;
  std::int32_t mat_ = 0;
  std::int32_t ns_ = 0;
  std::int32_t mf_ = 0;
  std::int32_t mt_ = 0;
  std::int32_t nwd_ = 0;  // as written: the count read plus the added comment lines
  std::int32_t nxc_ = 0;
  CopiedText line_{};
  SectionDirectory sections_;
  const LineScan lineScan_;
};

}  // namespace xslibgen

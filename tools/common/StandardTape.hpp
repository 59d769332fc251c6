#pragma once
// An ENDF-6 tape with standard sequence numbers, as the processing and checking codes expect
// it: a tape label line (NS 0), each material's lines in columns 1-75 as they stand, every
// section numbered from 1 (after 99999 the count goes on from 1), its section end line NS
// 99999, file end, material end and tape end lines NS 0. Lines end in CR LF or in LF.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/OutputFile.hpp"
#include "endf/EndfLine.hpp"
#include "endf/EndfLines.hpp"

namespace xslibgen {

class StandardTape {
 public:
  StandardTape(tools::OutputFile& out, bool crlf)
      : out_(out), lineEnd_(crlf ? "\r\n" : "\n"), buffer_(new char[kFlushSize + kLineRoom]) {}

  // The tape label: `text` in columns 1-66 (cut or blank-filled), tape number 1, MF 0, MT 0.
  void label(std::string_view text);
  // A line of a material whose columns 67-75 are the same as the line before: the next line
  // of the same section. The caller has made sure of that.
  void sameSectionLine(std::string_view line) {
    if (++ns_ > kLastNs) ns_ = 1;
    put(line, ns_);
  }
  // Any line of a material, `id` read from its columns 67-75.
  void materialLine(std::string_view line, const LineId& id);
  // A line of a material whose columns 1-66 are `columns` (for a line rewritten), columns
  // 67-75 those of `line`.
  void materialLine(std::string_view columns, std::string_view line, const LineId& id);
  // Lines of materials as a writer made them, each numbered by its kind.
  void materialLines(const EndfLines& lines);
  void tapeEnd();

  // Writes what waits; the reason it cannot be written, or nothing. After a failure nothing
  // more is written.
  std::optional<std::string> flush();
  const std::optional<std::string>& failure() const { return failure_; }
  bool failed() const { return failure_.has_value(); }

 private:
  static constexpr std::int32_t kLastNs = 99999;
  static constexpr std::int32_t kSectionEndNs = 99999;
  static constexpr std::size_t kFlushSize = std::size_t{1} << 20;
  static constexpr std::size_t kTextColumns = 75;
  static constexpr std::size_t kLineRoom = 128;  // a line and its end

  std::int32_t nsFor(LineKind kind);
  void put(std::string_view line, std::int32_t ns);
  void putColumns(std::string_view columns66, std::string_view line, std::int32_t ns);
  void endLine(std::int32_t ns);

  tools::OutputFile& out_;
  std::string_view lineEnd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::int32_t ns_ = 0;
  std::optional<std::string> failure_;
};

}  // namespace xslibgen

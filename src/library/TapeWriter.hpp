#pragma once
// Renders the eleven kinds of library line, one 80-column line per call, and counts the lines
// of the library as they are written. Which line comes when is the caller's business; this
// class owns only the layouts and the line numbers.

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "endf/LineColumns.hpp"
#include "io/FieldCodec.hpp"
#include "io/LineSink.hpp"
#include "io/WideBytes.hpp"

namespace xslibgen {

// The fixed texts of the library.
inline constexpr std::string_view kTapeLabelText =
    "XSL-LIB BY DATA AUTHOR * VERSION QRT BY TOOL AUTHORS * APR. 1994  9404 0  0    0";
inline constexpr std::string_view kFirstNoteText =
    "MODIFICATIONS RELATED TO THE VERSION XSL-LIB/QRT-G ARE DESCRIBED";
inline constexpr std::string_view kSecondNoteText =
    "IN THE REPORT TR-7702-LIBGEN-A BY TOOL AUTHORS (APR. 1994)";
inline constexpr std::string_view kTapeEndText = "-1 0  0    0";  // columns 69-80
static_assert(kTapeLabelText.size() == kLibraryLineWidth);
static_assert(kFirstNoteText.size() == 64);
static_assert(kSecondNoteText.size() == 58);

class TapeWriter {
 public:
  explicit TapeWriter(LineSink& library) : library_(library) {}

  // The library line number that the next line written will have: its library position.
  std::int64_t nextLineNumber() const { return written_ + 1; }

  void writeTapeLabel();
  void writeDescriptiveLine(std::string_view text, std::int32_t mat, std::int32_t ns);
  // One data line: columns 1-66 as they stand, MAT, MF, MT and NS.
  void writeDataLine(std::string_view text, std::int32_t mat, std::int32_t mf, std::int32_t mt,
                     std::int32_t ns);

  // The data lines of one section, written by the hot loop of the generator, all of it
  // inline. Each line is columns 1-66 as they stand, then the 16 bytes after them (MAT, MF,
  // MT, NS and the CR LF), prepared for a hundred lines at a time, with the last two digits
  // of NS put in from a table. The hundreds of NS are counted on once in a hundred lines.
  class DataLines {
   public:
    // The lines are numbered on from `lastNs`, the NS of the line before the first of them.
    DataLines(TapeWriter& tape, std::int32_t mat, std::int32_t mf, std::int32_t mt,
              std::int32_t lastNs)
        : tape_(tape), out_(tape.library_), firstNs_(lastNs + 1) {
      assert(lastNs >= 0);
      const std::array<char, 9>& tag = tape.dataTagFor(mat, mf, mt);
      std::memcpy(tail_.data(), tag.data(), tag.size());
      std::memcpy(tail_.data() + kTailNs + 5, "\r\n", 2);
      startHundred(firstNs_ - firstNs_ % 100);
      lastTwo_ = firstNs_ % 100;
    }
    DataLines(const DataLines&) = delete;
    DataLines& operator=(const DataLines&) = delete;
    // Hands the line count and the NS text of the last line back to the tape.
    ~DataLines() {
      const std::int32_t ns = lastNs();
      if (ns < firstNs_) return;  // no line written
      tape_.written_ += ns - firstNs_ + 1;
      std::memcpy(tape_.nsText_.data(), tail_.data() + kTailNs, 3);
      std::memcpy(tape_.nsText_.data() + 3, pairs_ + 2 * (lastTwo_ - 1), 2);
      tape_.lastNs_ = ns;
    }

    // The next line: columns 1-66 as they stand, NS one more than the line before.
    void write(std::string_view text) {
      if (lastTwo_ == 100) startHundred(hundred_ + 100);
      out_.makeRoom();
      writeWithoutBreak<LineScan::Baseline>(1, [text](std::string_view& line) {
        line = text;
        return true;
      });
    }
    // How many lines writeWithoutBreak may write: lines that need neither a block handed on
    // nor the next hundred of NS.
    std::int32_t linesWithoutBreak() const {
      const auto ofBlock = out_.linesOfRoom(kLibraryLineWidth);
      const std::int32_t ofHundred = 100 - lastTwo_;
      return ofBlock < static_cast<std::size_t>(ofHundred) ? static_cast<std::int32_t>(ofBlock)
                                                           : ofHundred;
    }
    // Lines from `nextLine` (a bool(std::string_view&) that gives columns 1-66 of the next line,
    // or false where it has none to give without a call) until it gives none or `most` are
    // written, `most` no more than linesWithoutBreak allows. Nothing else is called: the
    // place in the block, the NS pairs and the 16 bytes after column 66 are held in local
    // variables meanwhile. Gives the number of lines written.
    //
    // A line is three 32-byte moves, built for the loop's `scan`: columns 1-32, columns 33-64,
    // and columns 51-66 joined to the 16 bytes after them with the last two digits of NS put
    // in (the overlap with the second move costs nothing and saves a move of two bytes).
    template <LineScan scan, class NextLine>
    std::int32_t writeWithoutBreak(std::int32_t most, NextLine&& nextLine) {
      const Bytes16 tail = load16(tail_.data());
      char* line = out_.placeOfNextLine();
      const char* const firstPair = pairs_ + 2 * lastTwo_;
      const char* pair = firstPair;
      const char* const endPair = firstPair + 2 * most;
      std::string_view text;
      while (pair != endPair && nextLine(text)) {
        short lastTwoDigits;
        std::memcpy(&lastTwoDigits, pair, 2);
        copy32<scan>(line, text.data());
        copy32<scan>(line + 32, text.data() + 32);
        storeJoined<scan>(line + kThirdMove, text.data() + kThirdMove,
                          withPair(tail, kTailLastTwo / 2, lastTwoDigits));
        line += kLibraryLineWidth + 2;
        pair += 2;
      }
      out_.laidOutUpTo(line);
      const auto written = static_cast<std::int32_t>((pair - firstPair) / 2);
      lastTwo_ += written;
      return written;
    }
    // The NS of the last line written (of the line before the first, before any).
    std::int32_t lastNs() const { return hundred_ + lastTwo_ - 1; }

   private:
    static constexpr std::size_t kTailNs = 9;  // where NS starts in the 16 bytes after column 66
    static constexpr int kTailLastTwo = kTailNs + 3;  // and its last two digits
    static_assert(kTailLastTwo % 2 == 0, "the last two digits of NS are one 16-bit lane");
    // Where the third move of a line starts: 16 columns before the 16 bytes after column 66.
    static constexpr std::size_t kThirdMove = kCopiedColumns - 16;
    static_assert(kThirdMove <= 64 && kCopiedColumns + 16 == kLibraryLineWidth + 2);
    // Columns 76-78 of NS from `hundred` (a multiple of 100) on, and the table of 79-80.
    struct Hundred {
      std::array<char, 3> columns76to78;
      const char* pairs;
    };
    // Out of line, as the other rare paths of the hot loop, which stays small that way.
    [[gnu::noinline]] static Hundred hundredFrom(std::int32_t hundred);
    // Inline, and changing the members only here, so that they can stay in registers in the
    // loop that writes the lines.
    void startHundred(std::int32_t hundred) {
      const Hundred next = hundredFrom(hundred);
      std::memcpy(tail_.data() + kTailNs, next.columns76to78.data(), 3);
      pairs_ = next.pairs;
      hundred_ = hundred;
      lastTwo_ = 0;
    }

    TapeWriter& tape_;
    LineSink::Appender out_;
    const std::int32_t firstNs_;
    std::array<char, 16> tail_;
    std::int32_t hundred_ = 0;
    std::int32_t lastTwo_ = 0;  // NS of the next line less hundred_: 100 once the hundred is done
    const char* pairs_ = nullptr;
  };

  void writeBlankCommentLine(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::int32_t ns);
  void writeRuleLine(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::int32_t ns);
  void writeFirstNoteLine(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::int32_t ns);
  void writeSecondNoteLine(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::int32_t ns);
  void writeSectionEnd(std::int32_t mat, std::int32_t mf, std::int32_t ns);
  void writeFileEnd(std::int32_t mat, std::int32_t ns);
  void writeMaterialEnd(std::int32_t ns);
  void writeTapeEnd();

 private:
  // The next library line, laid out in place in the library's output block. Every layout
  // fills all 80 columns of the line it is given.
  char* newLine() {
    ++written_;
    return library_.appendLine(kLibraryLineWidth);
  }
  // Columns 71-72 and 73-75 of a line that carries MF and MT in their own fields.
  static void putSection(char* line, std::int32_t mf, std::int32_t mt);
  // Columns 67-75 of a data line of MAT/MF/MT, laid out anew only when they change.
  const std::array<char, 9>& dataTagFor(std::int32_t mat, std::int32_t mf, std::int32_t mt);
  // NS in columns 76-80. It mostly goes up by one from line to line: then the text is counted
  // on in place, the last digit and a carry to the left (" 1099" to " 1100"), rather than
  // formatted anew. Above 99999 it is asterisks, formatted.
  static void putNs(char* line, std::int32_t ns, std::array<char, 5>& text, std::int32_t& lastNs) {
    if (ns == lastNs + 1 && ns <= kLargestNs) {
      countOn(text);
    } else {
      putInteger(text.data(), ns, kNsColumns.width);
    }
    lastNs = ns;
    std::memcpy(line + kNsColumns.first, text.data(), text.size());
  }
  void putNs(char* line, std::int32_t ns) { putNs(line, ns, nsText_, lastNs_); }
  // One more in the text of an NS below 99999: the last digit, and a carry to the left.
  static void countOn(std::array<char, 5>& text) {
    char* digit = text.data() + text.size() - 1;
    while (*digit == '9') *digit-- = '0';  // below 99999: the carry stops inside the field
    *digit = *digit == ' ' ? '1' : static_cast<char>(*digit + 1);
  }
  static constexpr std::int32_t kLargestNs = 99999;
  void writeNoteLine(std::string_view text, std::int32_t mat, std::int32_t mf, std::int32_t mt,
                     std::int32_t ns);

  LineSink& library_;
  std::int64_t written_ = 0;
  // Columns 67-75 of the last data line: a section's lines all share them.
  std::array<char, 9> dataTag_{};
  std::int32_t tagMat_ = 0, tagMf_ = 0, tagMt_ = 0;
  bool tagValid_ = false;
  // Columns 76-80 of the last line: NS mostly goes up by one from line to line, and counting
  // on in the text is cheaper than formatting anew.
  std::array<char, 5> nsText_{};
  std::int32_t lastNs_ = -1;
};

}  // namespace xslibgen

/*
 * Turns an AceTable into type 1 text and back, and makes its directory line. Writing appends
 * fixed-width fields to one string: header, counts, then XSS. Reading walks the text a line at a
 * time, splits most lines into blank-separated fields and parses the numbers, then uses NXS(1)
 * from the counts to know where XSS ends. The integral flags, filled beside xss when reading, let
 * a table that was read be written again with its integer words as integers. Text that does not
 * parse is reported in the result by line number rather than thrown.
 */
#include "ace/AceTable.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace xslibgen::ace {
namespace {

constexpr double kBoltzmannMeVPerKelvin = 8.617333262e-11;
constexpr std::size_t kWordsPerLine = 4;
// Used only to reserve space for the output, so it has no effect on what is written.
constexpr std::size_t kHeaderLines = 12;  // 2 header, 4 IZ/AW, 2 NXS, 4 JXS
// No table the format holds is longer than its 32-bit locators reach.
constexpr std::int64_t kLongestTable = std::numeric_limits<std::int32_t>::max();

void append(std::string& out, const char* format, auto... values) {
  char field[64];
  const int n = std::snprintf(field, sizeof field, format, values...);
  out.append(field, static_cast<std::size_t>(n));
}

// An XSS word in its 20 columns, as 1pe20.11 and i20 write it ("   1.00000000000E-11"): by
// std::to_chars, which is exact and many times faster than printf on tables of millions of
// words.
constexpr std::size_t kWordWidth = 20;
// Below this magnitude an integer has at most 18 digits, 19 characters with its sign, so it leaves
// a blank in its 20 columns for the reader to split on, and it fits a long long.
constexpr double kLargestIntegerWord = 1e18;
// The longest finite result, such as -1.00000000000E-100, takes 19 characters, so at least one
// blank separates neighbouring words.
void appendWord(std::string& out, double value) {
  char field[32];
  const auto [end, error] =
      std::to_chars(field, field + sizeof field, value, std::chars_format::scientific, 11);
  std::size_t n = static_cast<std::size_t>(end - field);
  if (error != std::errc{}) n = 0;
  // std::to_chars writes a lower-case exponent letter, while the format's words carry a capital
  // one.
  for (std::size_t k = 0; k < n; ++k)
    if (field[k] == 'e') field[k] = 'E';
  if (n < kWordWidth) out.append(kWordWidth - n, ' ');
  out.append(field, n);
}
void appendWord(std::string& out, long long value) {
  char field[24];
  const auto [end, error] = std::to_chars(field, field + sizeof field, value);
  const std::size_t n = error == std::errc{} ? static_cast<std::size_t>(end - field) : 0;
  if (n < kWordWidth) out.append(kWordWidth - n, ' ');
  out.append(field, n);
}

// Cutting to the width first keeps width - s.size() from wrapping below zero. With `right` set,
// 92235.80c in width 10 gets one leading blank; a longer text loses its end.
std::string padded(std::string_view text, std::size_t width, bool right) {
  std::string s(text.substr(0, width));
  const std::string fill(width - s.size(), ' ');
  return right ? fill + s : s + fill;
}

// The next line of `text` from `at`, its end (LF or CR LF) dropped; `at` moves past it.
bool nextLine(std::string_view text, std::size_t& at, std::string_view& line) {
  // An empty line inside the text still counts as a line; only the end of the text gives false. As
  // `at` moves past the line feed, a final line feed adds no empty line.
  if (at >= text.size()) return false;
  std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(at, end - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  at = end + 1;
  return true;
}

// A number as the format's writers write it, Fortran's exponent without its E ("1.0-100")
// included.
std::optional<double> number(std::string_view token) {
  double value = 0;
  const char* first = token.data();
  const char* last = token.data() + token.size();
  // std::from_chars takes no leading plus sign, so it is dropped first.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc{} || first == end) return std::nullopt;
  // For 1.0-100 the first parse stops at the minus with 1.0 in value; the digits after the sign
  // are read as 100 and the value is scaled by 10 to the power -100. Those digits must run to the
  // end of the token.
  if (end != last && (*end == '+' || *end == '-') && end > first &&
      (end[-1] >= '0' && end[-1] <= '9')) {
    int exponent = 0;
    const char* digits = end + 1;
    auto [stop, bad] = std::from_chars(digits, last, exponent);
    if (bad != std::errc{} || stop != last) return std::nullopt;
    value *= std::pow(10.0, *end == '-' ? -exponent : exponent);
    end = last;
  }
  // Leftover characters reject the token, and so do inf and nan, which std::from_chars accepts.
  if (end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Splits a line into its blank-separated fields.
template <class Each>
bool eachField(std::string_view line, Each each) {
  // The callback returns false to stop the walk, and that false is passed on to the caller. A
  // blank line gives true without calling it. The fields are views, valid only as long as the text
  // behind the line.
  std::size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
    if (k == line.size()) break;
    std::size_t end = k;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (!each(line.substr(k, end - k))) return false;
    k = end;
  }
  return true;
}

// The newer header's first line begins with its version, "2.0.1": digits, dot, digits, dot,
// digits, then a blank.
bool isVersionHeader(std::string_view line) {
  // An older first line beginning 92235.80c fails here: after 92235, a dot and 80 comes a c where
  // the second dot must be.
  std::size_t k = 0;
  for (int part = 0; part < 3; ++part) {
    const std::size_t start = k;
    while (k < line.size() && line[k] >= '0' && line[k] <= '9') ++k;
    if (k == start) return false;
    if (part < 2) {
      if (k == line.size() || line[k] != '.') return false;
      ++k;
    }
  }
  return k < line.size() && line[k] == ' ' && line[0] == '2';
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

// For example, 293.6 K gives about 2.53e-8 MeV.
double kTOf(double kelvin) { return kelvin * kBoltzmannMeVPerKelvin; }

std::string typeOneText(const AceTable& table) {
  std::string out;
  // A full XSS line is four words of 20 columns and a line feed, 81 characters; the + 1 covers a
  // partly filled last line.
  out.reserve(kHeaderLines * 81 + (table.xss.size() / kWordsPerLine + 1) * 81);
  out += padded(table.zaid, 10, true);
  append(out, "%12.6f %11.4E ", table.awr, table.kT);
  out += padded(table.date, 10, true) + '\n';
  out += padded(table.comment, 70, false) + padded(table.matLabel, 10, true) + '\n';
  for (std::size_t k = 0; k < 16; ++k) {
    // The # flag keeps the decimal point that %.0f alone would drop, so an AW of 0 is written as
    // "0." in its 11 columns.
    append(out, "%7d%#11.0f", table.iz[k], table.aw[k]);
    if (k % 4 == 3) out += '\n';
  }
  for (std::size_t k = 0; k < 16; ++k) {
    append(out, "%9d", table.nxs[k]);
    if (k % 8 == 7) out += '\n';
  }
  for (std::size_t k = 0; k < 32; ++k) {
    append(out, "%9d", table.jxs[k]);
    if (k % 8 == 7) out += '\n';
  }
  // If integral is empty or differs in length from xss, all words are written as reals.
  const bool typed = table.integral.size() == table.xss.size();
  for (std::size_t k = 0; k < table.xss.size(); ++k) {
    const double word = table.xss[k];
    // An integer word as i20 where it fits (an integer of another writer's may not).
    if (typed && table.integral[k] && std::abs(word) < kLargestIntegerWord)
      appendWord(out, static_cast<long long>(std::llround(word)));
    else
      appendWord(out, word);
    // Six words give lines of four and two; eight give two full lines and no empty one after them.
    if (k % kWordsPerLine == kWordsPerLine - 1 || k + 1 == table.xss.size()) out += '\n';
  }
  return out;
}

AceReading readTypeOne(std::string_view text) {
  AceReading reading;
  AceTable table;
  std::size_t at = 0, lineNumber = 0;
  std::string_view line;
  // The table is moved into the reading only at the very end, so a failure never carries a partly
  // filled one.
  const auto fail = [&](const std::string& why) {
    reading.error = "line " + std::to_string(lineNumber) + ": " + why;
    return reading;
  };
  // The number rises only when a line was read, so a message about text that ends early names the
  // last line there was.
  const auto next = [&] {
    if (!nextLine(text, at, line)) return false;
    ++lineNumber;
    return true;
  };

  if (!next()) return fail("the table is empty");
  // The newer header: "2.0.x ZAID SOURCE", "AWR kT DATE N", N comment lines; then the older
  // header's lines as usual.
  if (isVersionHeader(line)) {
    std::vector<std::string_view> fields;
    eachField(line, [&](std::string_view f) { fields.push_back(f); return true; });
    if (fields.size() < 2) return fail("the 2.0 header names no table");
    if (!next()) return fail("the 2.0 header ends early");
    std::vector<std::string_view> second;
    eachField(line, [&](std::string_view f) { second.push_back(f); return true; });
    const auto count = second.size() >= 4 ? number(second[3]) : std::nullopt;
    if (!count || *count < 0 || *count > 1000) return fail("the 2.0 header's comment count is unreadable");
    for (int k = 0; k < static_cast<int>(*count); ++k)
      if (!next()) return fail("the 2.0 header ends early");
    // Moves on to the older header's first line, so that the block below finds it in `line`
    // whether or not a 2.0 header came before.
    if (!next()) return fail("the table ends in its header");
  }
  {
    std::vector<std::string_view> fields;
    eachField(line, [&](std::string_view f) { fields.push_back(f); return true; });
    if (fields.size() < 3) return fail("the first line is not ZAID AWR kT [DATE]");
    table.zaid = std::string(fields[0]);
    const auto awr = number(fields[1]), kT = number(fields[2]);
    if (!awr || !kT) return fail("the first line's AWR or kT is no number");
    table.awr = *awr;
    table.kT = *kT;
    if (fields.size() > 3) table.date = std::string(fields[3]);
  }
  if (!next()) return fail("the table ends in its header");
  // The comment may itself contain blanks, so this line is cut by columns instead of fields. A
  // line of 70 characters or fewer is all comment and leaves the label empty.
  table.comment = trimmed(line.substr(0, std::min<std::size_t>(70, line.size())));
  if (line.size() > 70) table.matLabel = trimmed(line.substr(70));

  // IZ/AW, NXS and JXS: 32 + 16 + 32 numbers on the next ten lines.
  std::vector<double> counts;
  for (int k = 0; k < 10; ++k) {
    if (!next()) return fail("the table ends in its header");
    const bool read = eachField(line, [&](std::string_view f) {
      const auto value = number(f);
      if (!value) return false;
      counts.push_back(*value);
      return true;
    });
    if (!read) return fail("a field of IZ, AW, NXS or JXS is no number");
  }
  // Only the total is checked, not how many numbers each line held.
  if (counts.size() != 80) return fail("IZ, AW, NXS and JXS hold " + std::to_string(counts.size()) +
                                       " numbers, not 80");
  const auto integer = [](double v) {
    return std::abs(v) < 2.2e9 && v == std::floor(v) ? static_cast<std::int32_t>(v) : INT32_MIN;
  };
  // The pairs lie at 0 to 31 of counts, NXS at 32 to 47 and JXS at 48 to 79. So k = 3 takes IZ(4)
  // from counts[6] and AW(4) from counts[7].
  for (std::size_t k = 0; k < 16; ++k) {
    table.iz[k] = integer(counts[2 * k]);
    table.aw[k] = counts[2 * k + 1];
  }
  for (std::size_t k = 0; k < 16; ++k) table.nxs[k] = integer(counts[32 + k]);
  for (std::size_t k = 0; k < 32; ++k) table.jxs[k] = integer(counts[48 + k]);
  // INT32_MIN is what `integer` returns for a value with a fractional part, so such a slot is
  // refused before it serves as a length or locator.
  for (const auto v : table.nxs)
    if (v == INT32_MIN) return fail("NXS holds a field that is no integer");
  for (const auto v : table.jxs)
    if (v == INT32_MIN) return fail("JXS holds a field that is no integer");
  // Held in 64 bits so that length + 1, used in the locator check below, cannot overflow.
  const std::int64_t length = nxsAt(table, nxs::kLength);
  if (length < 1 || length > kLongestTable) return fail("NXS(1), the length of XSS, is " + std::to_string(length));

  // The reservation stops at 2^26 words, so a huge length in a short text does not claim gigabytes
  // before a word is read. Longer tables simply grow.
  table.xss.reserve(static_cast<std::size_t>(std::min<std::int64_t>(length, std::int64_t{1} << 26)));
  table.integral.reserve(table.xss.capacity());
  // Stops once the promised number of words is in, so whatever follows on later lines, such as
  // another table, is left unread.
  while (table.xss.size() < static_cast<std::size_t>(length)) {
    if (!next())
      return fail("XSS ends after " + std::to_string(table.xss.size()) + " of its " +
                  std::to_string(length) + " words");
    std::string bad;
    const bool read = eachField(line, [&](std::string_view f) {
      // Reached only when the line that completes XSS has further fields on it.
      if (table.xss.size() == static_cast<std::size_t>(length)) {
        bad = "XSS holds more words than NXS(1) says";
        return false;
      }
      const auto value = number(f);
      if (!value) {
        bad = "'" + std::string(f) + "' in XSS is no number";
        return false;
      }
      table.xss.push_back(*value);
      // The type is judged by spelling, not value: 12 is marked an integer, 12.0 is not. Pushed
      // together with the word, so both vectors stay equally long.
      table.integral.push_back(f.find_first_of(".eE") == std::string_view::npos);
      return true;
    });
    if (!read) return fail(bad);
  }
  // An empty block at the end is placed just past the last word.
  for (std::size_t k = 0; k < 32; ++k)
    if (table.jxs[k] < 0 || table.jxs[k] > length + 1) {
      lineNumber = 9 + k / 8;  // JXS's lines
      return fail("JXS(" + std::to_string(k + 1) + ") " + std::to_string(table.jxs[k]) +
                  " lies outside XSS");
    }
  reading.table = std::move(table);
  // Counted from the start of the text, with any 2.0 header lines included.
  reading.lines = lineNumber;
  return reading;
}

// The fields are separated by single blanks, so a file name containing a blank would shift the
// ones after it.
std::string xsdirLine(const AceTable& table, const std::string& fileName) {
  std::string line = table.zaid;
  append(line, " %.6f ", table.awr);
  line += fileName;
  append(line, " 0 1 1 %d 0 0 %.4E", nxsAt(table, nxs::kLength), table.kT);
  if (jxsAt(table, jxs::kLunr) > 0) line += " ptable";
  return line;
}

}  // namespace xslibgen::ace

/*
 * Turns the lines of one section into CONT, LIST, TAB1 and TAB2 records, in the order the caller
 * asks for them. The only state that changes is next_, the index of the first line not yet taken,
 * which moves forward as records are read. The lines of a record are fetched through line(), which
 * refuses to run past the section's end, and a misfit leaves as a SectionFault.
 */
#include "ace/SectionCursor.hpp"

#include <cmath>

#include "endf/EndfLine.hpp"

namespace xslibgen::ace {
namespace {

// Counts past this are no count of a section a table reads.
constexpr std::int64_t kLargestCount = 100'000'000;

}  // namespace

void SectionCursor::fail(const std::string& reason) const {
  const std::size_t at = next_ == 0 ? 0 : next_ - 1;
  throw SectionFault{file_ + ":" + std::to_string(section_.line + static_cast<std::int64_t>(at)) +
                     ": " + sectionTitle(section_.section) + ": " + reason};
}

const std::string& SectionCursor::line(std::size_t k) const {
  if (k >= section_.lines.size()) fail("the section ends before its records do");
  const auto id = readLineId(section_.lines[k]);
  // MT 0 marks the section end line. A line whose identifiers do not read is still handed out, and
  // its fields decide whether it fits.
  if (k > 0 && id && id->mt == 0) fail("the section ends before its records do");
  return section_.lines[k];
}

bool SectionCursor::atEnd() const {
  if (next_ >= section_.lines.size()) return true;
  const auto id = readLineId(section_.lines[next_]);
  return id && id->mt == 0;
}

ControlRecord SectionCursor::cont() {
  // next_ moves before line() runs, so a fault raised there names this line and not the one
  // before.
  const std::string& text = line(next_++);
  ControlRecord record;
  record.line = section_.line + static_cast<std::int64_t>(next_ - 1);
  const auto real = [&](int n) {
    const auto value = readDoubleField(text, n);
    if (!value) fail("field " + std::to_string(n) + " is no number");
    return *value;
  };
  const auto integer = [&](int n) {
    const auto value = readIntegerField(text, n);
    if (!value) fail("field " + std::to_string(n) + " is no integer");
    return *value;
  };
  record.c1 = real(1);
  record.c2 = real(2);
  record.l1 = integer(3);
  record.l2 = integer(4);
  record.n1 = integer(5);
  record.n2 = integer(6);
  return record;
}

std::vector<double> SectionCursor::reals(std::size_t count, std::size_t& at) {
  std::vector<double> values;
  values.reserve(count);
  // Six fields to a line: a count of 8 takes two lines and leaves the last four fields of the
  // second unread. A count of 0 takes no line.
  while (values.size() < count) {
    const std::string& text = line(at++);
    next_ = at;
    for (int n = 1; n <= 6 && values.size() < count; ++n) {
      const auto value = readDoubleField(text, n);
      if (!value || !std::isfinite(*value)) fail("field " + std::to_string(n) + " is no number");
      values.push_back(*value);
    }
  }
  return values;
}

ListValues SectionCursor::list() {
  ListValues list;
  list.head = cont();
  // Checked before reals() reserves room for that many values.
  if (list.head.n1 < 0 || list.head.n1 > kLargestCount)
    fail("NPL is " + std::to_string(list.head.n1));
  list.values = reals(static_cast<std::size_t>(list.head.n1), next_);
  return list;
}

Tab1Record SectionCursor::tab1() {
  Tab1Reader decode;
  while (true) {
    const std::string& text = line(next_++);
    switch (decode.line(text)) {
      case Tab1Reader::Status::NeedsMore: continue;
      case Tab1Reader::Status::Complete: return decode.take();
      case Tab1Reader::Status::Failed: fail(decode.error());
    }
  }
}

Tab2Head SectionCursor::tab2() {
  Tab2Head table;
  table.head = cont();
  const std::int64_t nr = table.head.n1;
  if (nr < 1 || nr > kLargestCount || table.head.n2 < 0 || table.head.n2 > kLargestCount)
    fail("NR " + std::to_string(nr) + " or NZ " + std::to_string(table.head.n2) + " is out of range");
  // A copy will do here, because reals() sets next_ itself after each line it takes. The NZ
  // records that follow are left to the caller.
  std::size_t at = next_;
  const std::vector<double> pairs = reals(static_cast<std::size_t>(2 * nr), at);
  for (std::size_t k = 0; k < pairs.size(); k += 2)
    table.ranges.push_back({static_cast<std::int32_t>(pairs[k]), static_cast<std::int32_t>(pairs[k + 1])});
  return table;
}

}  // namespace xslibgen::ace

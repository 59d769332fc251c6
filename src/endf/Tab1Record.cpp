/*
 * Decodes a TAB1 record as a state machine whose part_ moves from Control through Ranges and
 * Points to Done. line() hands each line to the reader of the current part, which checks the
 * fields, stores them in record_ and moves on once nr_ ranges or np_ points are in. Ranges and
 * points each begin on a fresh line, so fields left over at the end of a part are not looked at. A
 * misfit goes through fail(), which ends the decoding. Nothing resets the counts, so one reader
 * serves one record.
 */
#include "endf/Tab1Record.hpp"

#include <algorithm>

#include "endf/EndfLine.hpp"
#include "endf/LineColumns.hpp"
#include "io/NumericFieldText.hpp"

namespace xslibgen {
namespace {

constexpr int kFieldsPerLine = 6;
// Points reserved ahead at most: a wrong NP must not take memory the section cannot fill.
constexpr std::int32_t kReserveLimit = 1 << 16;

}  // namespace

std::string interpolationName(std::int32_t law) {
  switch (law) {
    case 1: return "histogram";
    case 2: return "lin-lin";
    case 3: return "lin-log";
    case 4: return "log-lin";
    case 5: return "log-log";
    default: return "INT " + std::to_string(law);
  }
}

// Done makes line() refuse whatever comes next. That refusal stores a message of its own, so
// error() has to be taken before another line is given.
Tab1Reader::Status Tab1Reader::fail(std::string message) {
  error_ = std::move(message);
  part_ = Part::Done;
  return Status::Failed;
}

// A stored message wins; without one, part_ tells what was still awaited. With NP 5 and a single
// line of points read, the answer is that NP 5 runs beyond the lines, 3 points read.
std::string Tab1Reader::error() const {
  if (!error_.empty()) return error_;
  switch (part_) {
    case Part::Control: return "the section ends before its TAB1 record";
    case Part::Ranges:
      return "NR " + std::to_string(nr_) + " runs beyond the section's lines (" +
             std::to_string(record_.ranges.size()) + " ranges read)";
    case Part::Points:
      return "NP " + std::to_string(np_) + " runs beyond the section's lines (" +
             std::to_string(pointsRead_) + " points read)";
    case Part::Done: break;
  }
  return {};
}

Tab1Reader::Status Tab1Reader::line(std::string_view text) {
  switch (part_) {
    case Part::Control: return readControl(text);
    case Part::Ranges: return readRanges(text);
    case Part::Points: return readPoints(text);
    case Part::Done: break;
  }
  return fail("a line follows the last point of the TAB1 record");
}

Tab1Reader::Status Tab1Reader::readControl(std::string_view text) {
  const auto c1 = parseDoubleText(numericFieldText(text, 1), 0);
  const auto c2 = parseDoubleText(numericFieldText(text, 2), 0);
  const auto l1 = readIntegerField(text, 3), l2 = readIntegerField(text, 4);
  const auto nr = readIntegerField(text, 5), np = readIntegerField(text, 6);
  if (c1.status != FieldStatus::Valid || c2.status != FieldStatus::Valid || !l1 || !l2 || !nr ||
      !np)
    return fail("the control line of the TAB1 record does not hold C1, C2, L1, L2, NR and NP");
  // afterRanges() calls back() on the ranges, which needs at least one of them.
  if (*nr < 1) return fail("NR is " + std::to_string(*nr) + "; a TAB1 record has a range at least");
  if (*np < 0) return fail("NP is " + std::to_string(*np));
  record_.c1 = c1.value;
  record_.c2 = c2.value;
  record_.l1 = *l1;
  record_.l2 = *l2;
  nr_ = *nr;
  np_ = *np;
  record_.ranges.reserve(static_cast<std::size_t>(std::min(nr_, kReserveLimit)));
  // A streaming reader holds at most one line of points, 6 / 2 = 3. A keeping one reserves NP up
  // to the limit: NP 200000 starts with room for 65536 and the vectors grow from there.
  const std::int32_t reserved =
      points_ == Points::Kept ? std::min(np_, kReserveLimit) : kFieldsPerLine / 2;
  record_.x.reserve(static_cast<std::size_t>(reserved));
  record_.y.reserve(static_cast<std::size_t>(reserved));
  part_ = Part::Ranges;
  return Status::NeedsMore;
}

Tab1Reader::Status Tab1Reader::readRanges(std::string_view text) {
  // Pairs start at fields 1, 3 and 5. NR 4 takes three pairs from the first line and one from the
  // second, whose other four fields are not read.
  for (int n = 1; n < kFieldsPerLine && static_cast<std::int32_t>(record_.ranges.size()) < nr_;
       n += 2) {
    const auto nbt = readIntegerField(text, n), law = readIntegerField(text, n + 1);
    const std::string which = "interpolation range " + std::to_string(record_.ranges.size() + 1);
    if (!nbt || !law) return fail(which + " does not hold NBT and INT");
    if (*law < 1 || *law > 5)
      return fail(which + " has INT " + std::to_string(*law) + ", not 1 to 5");
    // NBT must rise strictly and stay within NP. With 4 as the last end and NP 10, the next may be
    // 5 to 10; the first range compares with 0, so it holds at least one point.
    const std::int32_t last = record_.ranges.empty() ? 0 : record_.ranges.back().nbt;
    if (*nbt <= last || *nbt > np_)
      return fail(which + " ends at point " + std::to_string(*nbt) + "; it must lie after " +
                  std::to_string(last) + " and at most at NP " + std::to_string(np_));
    record_.ranges.push_back({*nbt, *law});
  }
  if (static_cast<std::int32_t>(record_.ranges.size()) < nr_) return Status::NeedsMore;
  return afterRanges();
}

Tab1Reader::Status Tab1Reader::afterRanges() {
  // Ranges that stop short of NP would leave the points after them without an interpolation law.
  if (record_.ranges.back().nbt != np_)
    return fail("the last interpolation range ends at point " +
                std::to_string(record_.ranges.back().nbt) + ", not at NP " + std::to_string(np_));
  part_ = np_ == 0 ? Part::Done : Part::Points;
  return np_ == 0 ? Status::Complete : Status::NeedsMore;
}

Tab1Reader::Status Tab1Reader::readPoints(std::string_view text) {
  // The points of the line before are dropped here, not at the end of the call, so that the caller
  // can use them between two lines.
  if (points_ == Points::Streamed) {
    record_.x.clear();
    record_.y.clear();
  }
  for (int n = 1; n < kFieldsPerLine && pointsRead_ < np_; n += 2) {
    const std::optional<double> x = readDoubleField(text, n), y = readDoubleField(text, n + 1);
    const std::int32_t point = pointsRead_ + 1;
    if (!x || !y) {
      // x is looked at first, so it is the one named when both are bad. A bad y in the second pair
      // (n = 3) is field 4.
      const int bad = !x ? n : n + 1;
      return fail("field " + std::to_string(bad) + " (point " + std::to_string(point) +
                  ") is not an ENDF-6 real: \"" + numericFieldText(text, bad) + "\"");
    }
    // Equal energies pass, so a step in y at one x can be held. lastX_ is kept apart from
    // record_.x, which a streaming reader has just emptied, and means nothing before the first
    // point.
    if (pointsRead_ > 0 && *x < lastX_)
      return fail("the energy of point " + std::to_string(point) + " (" +
                  numericFieldText(text, n) + ") is below that of the point before");
    record_.x.push_back(*x);
    record_.y.push_back(*y);
    lastX_ = *x;
    ++pointsRead_;
  }
  if (pointsRead_ < np_) return Status::NeedsMore;
  part_ = Part::Done;
  return Status::Complete;
}

}  // namespace xslibgen

#pragma once
// The ENDF-6 TAB1 record, the form of every MF 3 section after its head record: a control
// line [C1, C2, L1, L2, NR, NP], then the NR interpolation ranges as pairs (NBT, INT), six
// integers a line, then the NP points as pairs (x, y), six reals a line. Range k covers the
// points up to NBT(k) with interpolation law INT(k): 1 histogram, 2 lin-lin, 3 lin-log
// (y linear in ln x), 4 log-lin (ln y linear in x), 5 log-log.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xslibgen {

struct InterpolationRange {
  std::int32_t nbt;  // the last point (1-based) of the range
  std::int32_t law;  // INT, 1 to 5
};

struct Tab1Record {
  double c1 = 0, c2 = 0;
  std::int32_t l1 = 0, l2 = 0;
  std::vector<InterpolationRange> ranges;
  std::vector<double> x, y;
};

// Name of an interpolation law: "histogram", "lin-lin", ... ("INT n" for another n).
std::string interpolationName(std::int32_t law);

// Decodes a TAB1 record from its lines, given one at a time (columns 1-66 are read; blank
// fields are 0). Reals are taken in double precision. A reader that streams its points keeps
// only those of the latest line, so that a section of any length takes no more memory than
// one line of it.
class Tab1Reader {
 public:
  enum class Status { NeedsMore, Complete, Failed };
  enum class Points { Kept, Streamed };

  explicit Tab1Reader(Points points = Points::Kept) : points_(points) {}

  // The next line of the record; Failed when it does not fit (error() says why), Complete
  // once the last point has been read. A line given after that fails.
  Status line(std::string_view text);
  // What does not fit, after Failed; or, for a record that is still incomplete, what is
  // missing (for a section that has ended before it).
  std::string error() const;
  // The record read so far; when points are streamed, record().x and .y hold the points of
  // the latest line only, the first of them point number firstPointHeld() (0-based).
  const Tab1Record& record() const { return record_; }
  Tab1Record take() { return std::move(record_); }
  std::int64_t firstPointHeld() const {
    return pointsRead_ - static_cast<std::int64_t>(record_.x.size());
  }
  std::int32_t pointCount() const { return np_; }

 private:
  enum class Part { Control, Ranges, Points, Done };
  Status fail(std::string message);
  Status readControl(std::string_view text);
  Status readRanges(std::string_view text);
  Status readPoints(std::string_view text);
  Status afterRanges();

  Points points_;
  Part part_ = Part::Control;
  Tab1Record record_;
  std::int32_t nr_ = 0, np_ = 0;
  std::int32_t pointsRead_ = 0;
  double lastX_ = 0;
  std::string error_;
};

}  // namespace xslibgen

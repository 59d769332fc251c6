#include "validation/TotalSumCheck.hpp"

#include <cmath>
#include <limits>

#include "endf/RedundantReactions.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "io/ShortNumber.hpp"

namespace xslibgen {
namespace {

constexpr int kTotal = 1;

// The law of the interval that ends at point `upper` (1-based).
std::int32_t lawBefore(const std::vector<InterpolationRange>& ranges, std::int64_t upper) {
  for (const InterpolationRange& range : ranges)
    if (upper <= range.nbt) return range.law;
  return ranges.empty() ? 2 : ranges.back().law;
}

// Lin-lin (the law of nearly every interval) without the general law's tests.
inline double valueBetween(std::int32_t law, double x, double x1, double y1, double x2, double y2) {
  if (law == 2) return y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
  return interpolate(law, x, x1, y1, x2, y2);
}

}  // namespace

void TotalSumCheck::start(const std::set<int>& reactions) {
  active_ = totalRead_ = false;
  parts_.clear();
  added_.clear();
  ranges_.clear();
  totalPoint_ = 0;
  stride_ = untilJudged_ = 1;
  lastJudged_ = false;
  at_.clear();
  total_.clear();
  sum_.clear();
  skip_.clear();
  reading_ = 0;
  if (!reactions.count(kTotal)) return;
  for (const int mt : reactions)
    if (mt != kTotal && (isPartial(mt, reactions) || (mt == 3 && partsOf(3, reactions).empty())))
      parts_.push_back(mt);
  active_ = !parts_.empty();
}

PointSink* TotalSumCheck::sinkFor(int mt) {
  if (!active_) return nullptr;
  if (mt == kTotal && !totalRead_) {
    reading_ = kTotal;
    return &sink_;
  }
  if (!totalRead_ || added_.count(mt)) return nullptr;
  for (const int part : parts_)
    if (part == mt) {
      reading_ = mt;
      partPoint_ = 0;
      cursor_ = 0;
      return &sink_;
    }
  return nullptr;
}

void TotalSumCheck::Sink::ranges(const std::vector<InterpolationRange>& ranges) {
  if (check.reading_ != kTotal) {
    check.partRanges_ = ranges;
    return;
  }
  check.ranges_ = ranges;
  const std::int64_t points = ranges.empty() ? 0 : ranges.back().nbt;
  check.stride_ = std::max<std::int64_t>(1, (points + kMostJudged - 1) / kMostJudged);
  check.untilJudged_ = 1;
  check.lastJudged_ = false;
}

void TotalSumCheck::Sink::points(const LinePoints& line) {
  if (check.reading_ == kTotal)
    check.addTotalLine(line);
  else
    check.addPartLine(line);
}

// Every stride-th point of MT 1 (where it is no side of a step) and the middle of its interval
// to the next; only their y values are read.
void TotalSumCheck::addTotalLine(const LinePoints& line) {
  for (int k = 0; k < line.count(); ++k) {
    const double x = line.x(k);
    const bool judged = --untilJudged_ == 0;
    if (judged) untilJudged_ = stride_;
    const double y = judged || lastJudged_ ? line.y(k) : 0.0;
    if (lastJudged_) judgeTotalPoint(x, y);
    beforeX_ = lastX_;
    lastX_ = x;
    lastY_ = y;
    lastJudged_ = judged;
    ++totalPoint_;
  }
}

// The point before (x, y), judged, and the middle of the interval between them; for the last
// point of MT 1 (`last`) the point alone.
void TotalSumCheck::judgeTotalPoint(double x, double y, bool last) {
  const std::int64_t k = totalPoint_;  // the point before is number k - 1 (0-based)
  const bool step = (k > 1 && beforeX_ == lastX_) || (!last && x == lastX_);
  if (!step) {
    at_.push_back(lastX_);
    total_.push_back(lastY_);
  }
  if (!last && x > lastX_) {
    const double middle = 0.5 * (lastX_ + x);
    at_.push_back(middle);
    total_.push_back(valueBetween(lawBefore(ranges_, k + 1), middle, lastX_, lastY_, x, y));
  }
}

// A partial's points added in at the judged energies between them; a y value is read only
// where an interval holds one of them, and the last of each line for the next line. Most
// points have no judged energy below them: they are passed with one comparison.
void TotalSumCheck::addPartLine(const LinePoints& line) {
  const std::size_t judged = at_.size();
  std::int64_t point = partPoint_;
  std::size_t cursor = cursor_;
  double before = partX_;
  double next = cursor < judged ? at_[cursor] : std::numeric_limits<double>::infinity();
  for (int k = 0; k < line.count(); ++k) {
    const double x = line.x(k);
    ++point;
    if (next > x) {
      before = x;
      continue;
    }
    if (point == 1) {
      while (cursor < judged && at_[cursor] < x) ++cursor;  // below the part: zero
    } else if (x == before) {  // a step: the energy itself is left unjudged
      while (cursor < judged && at_[cursor] < x) ++cursor;
      for (std::size_t j = cursor; j < judged && at_[j] == x; ++j) skip_[j] = 1;
    } else if (at_[cursor] < x) {
      const std::int32_t law = lawBefore(partRanges_, point);
      const double y1 = k > 0 ? line.y(k - 1) : roughValue(lastYField()), y2 = line.y(k);
      for (; cursor < judged && at_[cursor] < x; ++cursor)
        if (at_[cursor] >= before) sum_[cursor] += valueBetween(law, at_[cursor], before, y1, x, y2);
    }
    next = cursor < judged ? at_[cursor] : std::numeric_limits<double>::infinity();
    before = x;
  }
  partPoint_ = point;
  cursor_ = cursor;
  partX_ = before;
  // The last y of the line, kept as its text: read only where the next line needs it.
  if (line.count() > 0) {
    const std::string_view field = line.yField(line.count() - 1);
    partYLength_ = field.copy(partYText_, sizeof partYText_);
  }
}

void TotalSumCheck::partEnded() {
  // The last point's energy takes its value.
  for (std::size_t k = cursor_; k < at_.size() && at_[k] == partX_; ++k)
    if (partPoint_ > 0) sum_[k] += roughValue(lastYField());
}

void TotalSumCheck::sectionRead(int mt) {
  if (!active_ || reading_ != mt) return;
  reading_ = 0;
  if (mt == kTotal) {
    totalRead_ = true;
    if (lastJudged_) judgeTotalPoint(0, 0, true);
    sum_.assign(at_.size(), 0.0);
    skip_.assign(at_.size(), 0);
    return;
  }
  partEnded();
  added_.insert(mt);
}

std::string TotalSumCheck::verdict() const {
  if (!active_ || !totalRead_ || added_.size() != parts_.size()) return {};
  std::size_t off = 0, judged = 0, first = 0;
  for (std::size_t k = 0; k < at_.size(); ++k) {
    if (skip_[k]) continue;
    ++judged;
    const double scale = std::max(std::abs(total_[k]), std::abs(sum_[k]));
    if (std::abs(total_[k] - sum_[k]) > kTolerance * scale + 1e-12) {
      if (off == 0) first = k;
      ++off;
    }
  }
  if (off == 0) return {};
  std::string parts;
  for (const int mt : added_) parts += (parts.empty() ? "MT " : ", ") + std::to_string(mt);
  return "MT 1 is " + shortNumber(total_[first]) + " b at " + shortNumber(at_[first]) +
         " eV, the sum of its partials (" + parts + ") " + shortNumber(sum_[first]) +
         " b; they differ by more than 0.5 % at " + std::to_string(off) + " of the " +
         std::to_string(judged) + " energies judged (MT 1's points and midpoints" +
         (stride_ > 1 ? ", of every " + std::to_string(stride_) + "th interval)" : std::string(")"));
}

}  // namespace xslibgen

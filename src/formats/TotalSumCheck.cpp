/*
 * Compares the total cross section, MT 1, with the sum of its partial sections while their points
 * stream past, so no section is stored whole. start() chooses the partials, sinkFor() hands out
 * one shared sink for the section about to be read, and sectionRead() closes that section. MT 1
 * has to be read first: its points and interval midpoints fix the energies in at_, and every
 * partial is then interpolated there and added to sum_. verdict() judges only once all chosen
 * partials have been added.
 */
#include "formats/TotalSumCheck.hpp"

#include <cmath>
#include <cstdio>

#include "formats/RedundantReactions.hpp"
#include "formats/Tab1Interpolation.hpp"

namespace xslibgen {
namespace {

constexpr int kTotal = 1;

// The law of the interval that ends at point `upper` (1-based).
std::int32_t lawBefore(const std::vector<InterpolationRange>& ranges, std::int64_t upper) {
  // With ranges ending at points 5 and 10, an interval ending at point 6 takes the second law; one
  // beyond 10 keeps the last.
  for (const InterpolationRange& range : ranges)
    if (upper <= range.nbt) return range.law;
  return ranges.empty() ? 2 : ranges.back().law;
}

// Lin-lin (the law of nearly every interval) without the general law's tests.
inline double valueBetween(std::int32_t law, double x, double x1, double y1, double x2, double y2) {
  if (law == 2) return y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
  return interpolate(law, x, x1, y1, x2, y2);
}

std::string shortReal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

void TotalSumCheck::start(const std::set<int>& reactions) {
  active_ = totalRead_ = false;
  parts_.clear();
  added_.clear();
  ranges_.clear();
  totalPoint_ = 0;
  stride_ = untilJudged_ = 1;
  at_.clear();
  total_.clear();
  sum_.clear();
  skip_.clear();
  reading_ = 0;
  if (!reactions.count(kTotal)) return;
  // MT 3 counts as a part in its own right where partsOf gives no parts for it.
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
  // A part met before MT 1 has no energies to be summed at, so it is passed over and the verdict
  // stays unjudged; one already added must not count twice.
  if (!totalRead_ || added_.count(mt)) return nullptr;
  for (const int part : parts_)
    if (part == mt) {
      reading_ = mt;
      partPoint_ = 0;
      partRange_ = 0;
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
  // Rounded up: 2 * kMostJudged + 1 points give a stride of 3.
  check.stride_ = std::max<std::int64_t>(1, (points + kMostJudged - 1) / kMostJudged);
  check.untilJudged_ = 1;
}

void TotalSumCheck::Sink::points(const double* xy, int count) {
  if (check.reading_ == kTotal)
    for (int k = 0; k < count; ++k) check.addTotalPoint(xy[2 * k], xy[2 * k + 1], false);
  else
    for (int k = 0; k < count; ++k) check.addPoint(xy[2 * k], xy[2 * k + 1]);
}

// Point k - 1 of MT 1 (where it is no side of a step) and the middle of its interval to point
// k, for every stride-th interval; the last point once the section has ended.
void TotalSumCheck::addTotalPoint(double x, double y, bool last) {
  const std::int64_t k = totalPoint_;
  // Point k - 1 is judged where the countdown from the last judged one has run out.
  if (k > 0 && --untilJudged_ == 0) {
    untilJudged_ = stride_;
    // The ending call passes a dummy x, which must not be compared; beforeX_ means nothing until
    // two points have come.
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
  if (last) return;
  beforeX_ = lastX_;
  lastX_ = x;
  lastY_ = y;
  ++totalPoint_;
}

// Merges the part's points with at_ in one pass: cursor_ only moves forward, so both must be in
// rising order.
void TotalSumCheck::addPoint(double x, double y) {
  ++partPoint_;
  if (partPoint_ > 1) {
    if (x == partX_) {  // a step: the energy itself is left unjudged
      while (cursor_ < at_.size() && at_[cursor_] < x) ++cursor_;
      for (std::size_t k = cursor_; k < at_.size() && at_[k] == x; ++k) skip_[k] = 1;
    } else {
      while (partRange_ + 1 < partRanges_.size() && partPoint_ > partRanges_[partRange_].nbt) ++partRange_;
      const std::int32_t law = partRanges_.empty() ? 2 : partRanges_[partRange_].law;
      // Each interval takes its lower end but not its upper: with part points at 1, 2 and 3, a
      // judged energy of 2 is added once, by the interval from 2 to 3.
      for (; cursor_ < at_.size() && at_[cursor_] < x; ++cursor_)
        if (at_[cursor_] >= partX_) sum_[cursor_] += valueBetween(law, at_[cursor_], partX_, partY_, x, y);
    }
  } else {
    while (cursor_ < at_.size() && at_[cursor_] < x) ++cursor_;  // below the part: zero
  }
  partX_ = x;
  partY_ = y;
}

void TotalSumCheck::partEnded() {
  // The last point's energy takes its value.
  for (std::size_t k = cursor_; k < at_.size() && at_[k] == partX_; ++k)
    if (partPoint_ > 0) sum_[k] += partY_;
}

void TotalSumCheck::sectionRead(int mt) {
  // Sections that were given no sink end here without effect.
  if (!active_ || reading_ != mt) return;
  reading_ = 0;
  if (mt == kTotal) {
    totalRead_ = true;
    addTotalPoint(0, 0, true);
    // Sized only now, because at_ gains no more energies after MT 1's last point.
    sum_.assign(at_.size(), 0.0);
    skip_.assign(at_.size(), 0);
    return;
  }
  partEnded();
  added_.insert(mt);
}

TotalSumCheck::Verdict TotalSumCheck::verdict() const {
  Verdict verdict;
  if (!active_ || !totalRead_ || added_.size() != parts_.size()) return verdict;
  verdict.judged = true;
  std::size_t off = 0, judged = 0, first = 0;
  for (std::size_t k = 0; k < at_.size(); ++k) {
    if (skip_[k]) continue;
    ++judged;
    const double scale = std::max(std::abs(total_[k]), std::abs(sum_[k]));
    // The small absolute term keeps rounding residue near zero from counting as a difference.
    if (std::abs(total_[k] - sum_[k]) > kTolerance * scale + 1e-12) {
      if (off == 0) first = k;
      ++off;
    }
  }
  if (off == 0) return verdict;
  std::string parts;
  for (const int mt : added_) parts += (parts.empty() ? "MT " : ", ") + std::to_string(mt);
  verdict.message = "MT 1 is " + shortReal(total_[first]) + " b at " + shortReal(at_[first]) +
                    " eV, the sum of its partials (" + parts + ") " + shortReal(sum_[first]) +
                    " b; they differ by more than 0.1 % at " + std::to_string(off) + " of the " +
                    std::to_string(judged) + " energies judged (MT 1's points and midpoints" +
                    (stride_ > 1 ? ", of every " + std::to_string(stride_) + "th interval)" : std::string(")"));
  return verdict;
}

}  // namespace xslibgen

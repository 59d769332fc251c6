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
  for (const InterpolationRange& range : ranges)
    if (upper <= range.nbt) return range.law;
  return ranges.empty() ? 2 : ranges.back().law;
}

std::string shortReal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

void TotalSumCheck::start(const std::set<int>& reactions) {
  active_ = tooLarge_ = totalRead_ = false;
  parts_.clear();
  added_.clear();
  ranges_.clear();
  x_.clear();
  y_.clear();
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
  if (!active_ || tooLarge_) return nullptr;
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
  if (check.reading_ == kTotal)
    check.ranges_ = ranges;
  else
    check.partRanges_ = ranges;
}

void TotalSumCheck::Sink::point(double x, double y) {
  if (check.reading_ == kTotal) {
    if (check.x_.size() >= kMostPoints) {
      check.tooLarge_ = true;
      return;
    }
    check.x_.push_back(x);
    check.y_.push_back(y);
    return;
  }
  check.addPoint(x, y);
}

void TotalSumCheck::prepare() {
  // Each point of MT 1 that is no side of a step, and the middle of each interval.
  const std::size_t n = x_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool step = (i > 0 && x_[i - 1] == x_[i]) || (i + 1 < n && x_[i + 1] == x_[i]);
    if (!step) {
      at_.push_back(x_[i]);
      total_.push_back(y_[i]);
    }
    if (i + 1 < n && x_[i + 1] > x_[i]) {
      const double middle = 0.5 * (x_[i] + x_[i + 1]);
      at_.push_back(middle);
      total_.push_back(interpolate(lawBefore(ranges_, static_cast<std::int64_t>(i) + 2), middle,
                                   x_[i], y_[i], x_[i + 1], y_[i + 1]));
    }
  }
  sum_.assign(at_.size(), 0.0);
  skip_.assign(at_.size(), 0);
  x_ = {};
  y_ = {};
}

void TotalSumCheck::addPoint(double x, double y) {
  ++partPoint_;
  if (partPoint_ > 1) {
    if (x == partX_) {  // a step: the energy itself is left unjudged
      while (cursor_ < at_.size() && at_[cursor_] < x) ++cursor_;
      for (std::size_t k = cursor_; k < at_.size() && at_[k] == x; ++k) skip_[k] = 1;
    } else {
      const std::int32_t law = lawBefore(partRanges_, partPoint_);
      for (; cursor_ < at_.size() && at_[cursor_] < x; ++cursor_)
        if (at_[cursor_] >= partX_) sum_[cursor_] += interpolate(law, at_[cursor_], partX_, partY_, x, y);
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
  if (!active_ || reading_ != mt) return;
  reading_ = 0;
  if (mt == kTotal) {
    totalRead_ = true;
    if (!tooLarge_) prepare();
    return;
  }
  partEnded();
  added_.insert(mt);
}

TotalSumCheck::Verdict TotalSumCheck::verdict() const {
  Verdict verdict;
  if (!active_ || !totalRead_ || tooLarge_ || added_.size() != parts_.size()) return verdict;
  verdict.judged = true;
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
  if (off == 0) return verdict;
  std::string parts;
  for (const int mt : added_) parts += (parts.empty() ? "MT " : ", ") + std::to_string(mt);
  verdict.message = "MT 1 is " + shortReal(total_[first]) + " b at " + shortReal(at_[first]) +
                    " eV, the sum of its partials (" + parts + ") " + shortReal(sum_[first]) +
                    " b; they differ by more than 0.1 % at " + std::to_string(off) + " of the " +
                    std::to_string(judged) + " energies judged (MT 1's points and midpoints)";
  return verdict;
}

}  // namespace xslibgen

#include "validation/ReactionSumCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

#include "endf/Tab1Interpolation.hpp"
#include "io/ShortNumber.hpp"

namespace xslibgen {
namespace {

// The law of the interval that ends at point `upper` (1-based).
std::int32_t lawBefore(const std::vector<InterpolationRange>& ranges, std::int64_t upper) {
  if (ranges.size() == 1) return ranges.front().law;
  for (const InterpolationRange& range : ranges)
    if (upper <= range.nbt) return range.law;
  return ranges.empty() ? 2 : ranges.back().law;
}

// Lin-lin (the law of nearly every interval) without the general law's tests.
inline double valueBetween(std::int32_t law, double x, double x1, double y1, double x2, double y2) {
  if (law == 2) return y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
  return interpolate(law, x, x1, y1, x2, y2);
}

// "MT 19, 20, 21"; a long list by its first few and how many more.
std::string partNames(const std::vector<int>& parts) {
  constexpr std::size_t kNamed = 6;
  std::string text;
  for (std::size_t k = 0; k < parts.size() && k < kNamed; ++k)
    text += (k == 0 ? "MT " : ", ") + std::to_string(parts[k]);
  if (parts.size() > kNamed) text += " and " + std::to_string(parts.size() - kNamed) + " more";
  return text;
}


}  // namespace

// One sum and its parts: the energies judged (the first member's points and midpoints), the
// sum's value there, and the sum of its parts as the members stream past.
class ReactionSumCheck::Judge {
 public:
  Judge(SumOfParts parts, std::int64_t most) : parts_(std::move(parts)), most_(most) {
    members_.insert(parts_.sum);
    members_.insert(parts_.immediate.begin(), parts_.immediate.end());
  }

  int sum() const { return parts_.sum; }
  const std::vector<int>& parts() const { return parts_.immediate; }

  // Whether section `mt` is a member not yet read; if so its reading begins.
  bool begin(int mt) {
    // A member that never came to its end (its structure broken) leaves the sum unjudged.
    if (mt_ != 0) void_ = true;
    if (void_ || !members_.count(mt) || read_.count(mt)) return false;
    mt_ = mt;
    making_ = gridMt_ == 0;
    if (making_) gridMt_ = mt;
    target_ = making_ ? nullptr : mt == parts_.sum ? sum_.data() : partsSum_.data();
    point_ = 0;
    cursor_ = 0;
    return true;
  }

  void ranges(const std::vector<InterpolationRange>& ranges) {
    ranges_ = ranges;
    if (!making_) return;
    const std::int64_t points = ranges.empty() ? 0 : ranges.back().nbt;
    stride_ = std::max<std::int64_t>(1, (points + most_ - 1) / most_);
    untilJudged_ = 1;
    lastJudged_ = false;
  }

  void points(const LinePoints& line) {
    if (making_)
      addGridLine(line);
    else
      addPartLine(line);
  }

  void end(int mt, bool clean) {
    if (mt != mt_) return;
    mt_ = 0;
    read_.insert(mt);
    if (!clean) {
      void_ = true;
      return;
    }
    if (making_) {
      if (lastJudged_) judgeGridPoint(0, 0, true);
      const std::size_t n = at_.size();
      skip_.assign(n, 0);
      if (mt == parts_.sum) {
        sum_ = std::move(gridValues_);
        partsSum_.assign(n, 0.0);
      } else {
        partsSum_ = std::move(gridValues_);
        sum_.assign(n, 0.0);
      }
      gridValues_ = {};
      making_ = false;
      return;
    }
    // The last point's energy takes its value.
    const double y = realOrZero(lastYField());
    for (std::size_t k = cursor_; k < at_.size() && at_[k] == partX_; ++k)
      if (point_ > 0) add(k, y);
  }

  // Whether the sum was judged (all its members read, none with a fault of its own), and if so
  // at how many energies it is off and which is the first.
  bool judged() const { return !void_ && read_.size() == members_.size(); }
  std::size_t offCount(std::size_t& first, std::size_t& judged) const {
    double largest = 0;
    for (std::size_t k = 0; k < at_.size(); ++k)
      if (!skip_[k]) largest = std::max({largest, std::abs(sum_[k]), std::abs(partsSum_[k])});
    const double floor = kFloor * largest;
    std::size_t count = 0;
    judged = 0;
    for (std::size_t k = 0; k < at_.size(); ++k) {
      if (skip_[k]) continue;
      ++judged;
      const double a = sum_[k], b = partsSum_[k];
      if (std::abs(a - b) > kTolerance * std::max(std::abs(a), std::abs(b)) + floor && count++ == 0) first = k;
    }
    return count;
  }

  std::string message(std::size_t count, std::size_t first, std::size_t judged) const {
    const std::string sum = "MT " + std::to_string(parts_.sum);
    return sum + " is " + shortNumber(sum_[first]) + " b at " + shortNumber(at_[first]) +
           " eV, the sum of its partials (" + partNames(parts_.immediate) + ") " + shortNumber(partsSum_[first]) +
           " b; they differ by more than 0.5 % at " + std::to_string(count) + " of the " + std::to_string(judged) +
           " energies judged (MT " + std::to_string(gridMt_) + "'s points and midpoints" +
           (stride_ > 1 ? ", of every " + std::to_string(stride_) + "th interval)" : std::string(")"));
  }

 private:
  void add(std::size_t k, double value) { target_[k] += value; }

  // Every stride-th point of the first member (where it is no side of a step) and the middle
  // of its interval to the next; only their y values are read.
  void addGridLine(const LinePoints& line) {
    for (int k = 0; k < line.count(); ++k) {
      const double x = line.x(k);
      const bool judged = --untilJudged_ == 0;
      if (judged) untilJudged_ = stride_;
      const double y = judged || lastJudged_ ? line.y(k) : 0.0;
      if (lastJudged_) judgeGridPoint(x, y);
      beforeX_ = lastX_;
      lastX_ = x;
      lastY_ = y;
      lastJudged_ = judged;
      ++point_;
    }
  }

  // The point before (x, y), judged, and the middle of the interval between them; for the
  // last point (`last`) the point alone.
  void judgeGridPoint(double x, double y, bool last = false) {
    const std::int64_t k = point_;  // the point before is number k - 1 (0-based)
    const bool step = (k > 1 && beforeX_ == lastX_) || (!last && x == lastX_);
    if (!step) {
      at_.push_back(lastX_);
      gridValues_.push_back(lastY_);
    }
    if (!last && x > lastX_) {
      const double middle = 0.5 * (lastX_ + x);
      at_.push_back(middle);
      gridValues_.push_back(valueBetween(lawBefore(ranges_, k + 1), middle, lastX_, lastY_, x, y));
    }
  }

  // A member's points added in at the judged energies between them; a y value is read only
  // where an interval holds one of them, and the last of each line for the next line. Most
  // points have no judged energy below them: they are passed with one comparison.
  void addPartLine(const LinePoints& line) {
    const std::size_t judged = at_.size();
    if (line.count() == 0) return;
    // Most lines hold no judged energy: passed at once.
    if (cursor_ >= judged || at_[cursor_] > line.x(line.count() - 1)) {
      point_ += line.count();
      partX_ = line.x(line.count() - 1);
      keepLastY(line);
      return;
    }
    std::int64_t point = point_;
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
      if (point == 1) {  // below the member: zero (a threshold reaction starts far up the grid)
        cursor = static_cast<std::size_t>(std::lower_bound(at_.begin() + static_cast<std::ptrdiff_t>(cursor), at_.end(), x) - at_.begin());
      } else if (x == before) {  // a step: the energy itself is left unjudged
        while (cursor < judged && at_[cursor] < x) ++cursor;
        for (std::size_t j = cursor; j < judged && at_[j] == x; ++j) skip_[j] = 1;
      } else if (at_[cursor] < x) {
        const std::int32_t law = lawBefore(ranges_, point);
        const double y1 = k > 0 ? line.y(k - 1) : realOrZero(lastYField()), y2 = line.y(k);
        if (law == 2) {  // lin-lin, the law of nearly every interval: one division an interval
          const double slope = (y2 - y1) / (x - before);
          for (; cursor < judged && at_[cursor] < x; ++cursor)
            if (at_[cursor] >= before) add(cursor, y1 + slope * (at_[cursor] - before));
        } else {
          for (; cursor < judged && at_[cursor] < x; ++cursor)
            if (at_[cursor] >= before) add(cursor, valueBetween(law, at_[cursor], before, y1, x, y2));
        }
      }
      next = cursor < judged ? at_[cursor] : std::numeric_limits<double>::infinity();
      before = x;
    }
    point_ = point;
    cursor_ = cursor;
    partX_ = before;
    keepLastY(line);
  }

  // The last y of the line, kept as its text: read only where the next line needs it.
  void keepLastY(const LinePoints& line) {
    const std::string_view field = line.yField(line.count() - 1);
    if (field.size() == sizeof yText_) {
      std::memcpy(yText_, field.data(), sizeof yText_);
      yLength_ = sizeof yText_;
    } else {
      yLength_ = field.copy(yText_, sizeof yText_);
    }
  }
  std::string_view lastYField() const { return {yText_, yLength_}; }

  SumOfParts parts_;
  std::int64_t most_;
  std::set<int> members_, read_;
  bool void_ = false;
  int gridMt_ = 0;
  // The energies judged and the values there.
  std::vector<double> at_, sum_, partsSum_, gridValues_;
  std::vector<unsigned char> skip_;
  // The member being read.
  int mt_ = 0;
  bool making_ = false;
  double* target_ = nullptr;  // where the member being read adds its values
  std::vector<InterpolationRange> ranges_;
  std::int64_t point_ = 0, stride_ = 1, untilJudged_ = 1;
  bool lastJudged_ = false;
  double beforeX_ = 0, lastX_ = 0, lastY_ = 0;
  std::size_t cursor_ = 0;
  double partX_ = 0;
  char yText_[11] = {};
  std::size_t yLength_ = 0;
};

// The points of the section being read, to every judge it is a member of.
struct ReactionSumCheck::Feed : PointSink {
  std::vector<Judge*> judges;
  void ranges(const std::vector<InterpolationRange>& ranges) override {
    for (Judge* judge : judges) judge->ranges(ranges);
  }
  void points(const LinePoints& line) override {
    for (Judge* judge : judges) judge->points(line);
  }
};

ReactionSumCheck::ReactionSumCheck() : feed_(std::make_unique<Feed>()) {}
ReactionSumCheck::~ReactionSumCheck() = default;

void ReactionSumCheck::start(const std::set<int>& reactions) {
  judges_.clear();
  feed_->judges.clear();
  reading_ = 0;
  for (SumOfParts& sum : sumsToJudge(reactions)) {
    const std::int64_t most = sum.sum == 1 ? kMostJudgedTotal : kMostJudged;
    judges_.push_back(std::make_unique<Judge>(std::move(sum), most));
  }
}

PointSink* ReactionSumCheck::sinkFor(int mt) {
  feed_->judges.clear();
  reading_ = 0;
  for (const auto& judge : judges_)
    if (judge->begin(mt)) feed_->judges.push_back(judge.get());
  if (feed_->judges.empty()) return nullptr;
  reading_ = mt;
  return feed_.get();
}

void ReactionSumCheck::sectionRead(int mt, bool clean) {
  if (reading_ == 0 || mt != reading_) return;
  for (Judge* judge : feed_->judges) judge->end(mt, clean);
  feed_->judges.clear();
  reading_ = 0;
}

std::vector<ReactionSumCheck::Verdict> ReactionSumCheck::verdicts() const {
  // A sum off its parts is named unless one of its parts is itself a sum off its own: the fault
  // is then that part's (MT 3 made of MT 18's chances where MT 18 is not their sum).
  std::map<int, std::size_t> off;
  for (const auto& judge : judges_) {
    std::size_t first = 0, judged = 0;
    if (judge->judged()) off[judge->sum()] = judge->offCount(first, judged);
  }
  std::vector<Verdict> found;
  for (const auto& judge : judges_) {
    const auto at = off.find(judge->sum());
    if (at == off.end() || at->second == 0) continue;
    bool partOff = false;
    for (const int part : judge->parts()) {
      const auto sub = off.find(part);
      partOff = partOff || (sub != off.end() && sub->second > 0);
    }
    if (partOff) continue;
    std::size_t first = 0, judged = 0;
    const std::size_t count = judge->offCount(first, judged);
    found.push_back({judge->sum(), judge->message(count, first, judged)});
  }
  return found;
}

}  // namespace xslibgen

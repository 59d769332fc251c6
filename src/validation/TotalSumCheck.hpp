#pragma once
// Whether a material's MF 3 total (MT 1) is the sum of its partial reactions at the energies
// a reader would take: at each point of MT 1 and in the middle of each of its intervals, each
// partial interpolated by its own laws (zero outside its energies). MT 1 comes first in MF 3,
// so its points are kept and every later partial is added in as it streams past; nothing else
// is held.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "endf/RecordStream.hpp"

namespace xslibgen {

class TotalSumCheck {
 public:
  // Relative difference allowed between MT 1 and the sum: the partials' own rounding in 7
  // significant digits is some 1e-6, but a processing code thins each reaction of a pointwise
  // tape to its tolerance (0.1 %) on its own grid, so that their sum may be off by twice that.
  static constexpr double kTolerance = 5e-3;
  // Energies judged at most: a longer total is judged at the points and midpoints of every
  // k-th interval, so that the memory stays the same whatever the tape's size.
  static constexpr std::int64_t kMostJudged = 1 << 15;

  TotalSumCheck() = default;
  TotalSumCheck(const TotalSumCheck&) = delete;
  TotalSumCheck& operator=(const TotalSumCheck&) = delete;

  // The MF 3 reactions of the material, from its section 451 directory (none: nothing is
  // judged); what was gathered for another material is let go.
  void start(const std::set<int>& reactions);
  // Where the points of section MF 3 `mt` go: nullptr for a reaction the check does not use.
  PointSink* sinkFor(int mt);
  // MF 3 `mt` has been read to its end.
  void sectionRead(int mt);

  // After the material's MF 3: what is wrong, or empty when the sum holds (or could not be
  // judged).
  std::string verdict() const;

 private:
  bool active_ = false;
  std::vector<int> parts_;
  std::set<int> added_;
  bool totalRead_ = false;
  // MT 1's ranges, its last two points, and the energies judged.
  std::vector<InterpolationRange> ranges_;
  std::int64_t totalPoint_ = 0, stride_ = 1, untilJudged_ = 1;
  bool lastJudged_ = false;
  double beforeX_ = 0, lastX_ = 0, lastY_ = 0;
  std::vector<double> at_, total_, sum_;
  std::vector<unsigned char> skip_;
  // The section being read.
  int reading_ = 0;
  std::vector<InterpolationRange> partRanges_;
  std::int64_t partPoint_ = 0;
  double partX_ = 0;
  char partYText_[11] = {};
  std::size_t partYLength_ = 0;
  std::string_view lastYField() const { return {partYText_, partYLength_}; }
  std::size_t cursor_ = 0;

  void addTotalLine(const LinePoints& line);
  void judgeTotalPoint(double x, double y, bool last = false);
  void addPartLine(const LinePoints& line);
  void partEnded();
  struct Sink : PointSink {
    TotalSumCheck& check;
    explicit Sink(TotalSumCheck& c) : check(c) {}
    void ranges(const std::vector<InterpolationRange>& ranges) override;
    void points(const LinePoints& line) override;
  } sink_{*this};
};

}  // namespace xslibgen

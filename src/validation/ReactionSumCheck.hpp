#pragma once
// Whether each redundant reaction of a material's MF 3 (MT 1, 3, 4, 16, 18, 27, 101, 103-107)
// is the sum of its parts (SumParts) at the energies a reader would take: the points of the
// first of them the tape gives and the middle of each of its intervals, every other one
// interpolated there by its own laws (zero outside its energies). Only those energies and the
// values at them are held, a bounded number a sum, so that memory stays the same whatever the
// tape's size.
//
// A difference counts where it exceeds 0.5 % and a floor on the scale of the sum's values
// (a millionth of the largest): the backgrounds of a resolved range are rounding left over
// from a subtraction, and a sum of such numbers is no fault. A sum is named only where its
// own parts disagree with it: where one of them is a sum off its own parts (MT 18 off its
// chances inside MT 3), that one is named instead.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "endf/RecordStream.hpp"
#include "validation/SumParts.hpp"

namespace xslibgen {

class ReactionSumCheck {
 public:
  // Relative difference allowed: the partials' own rounding in 7 significant digits is some
  // 1e-6, but a processing code thins each reaction of a pointwise tape to its tolerance
  // (0.1 %) on its own grid, so that their sum may be off by twice that.
  static constexpr double kTolerance = 5e-3;
  // The floor, as a fraction of the largest value judged.
  static constexpr double kFloor = 1e-6;
  // Intervals judged at most: a longer section is judged at every k-th.
  static constexpr std::int64_t kMostJudgedTotal = 1 << 11;
  static constexpr std::int64_t kMostJudged = 1 << 11;

  ReactionSumCheck();
  ~ReactionSumCheck();
  ReactionSumCheck(const ReactionSumCheck&) = delete;
  ReactionSumCheck& operator=(const ReactionSumCheck&) = delete;

  // The MF 3 reactions of the material, from its section 451 directory (none: nothing is
  // judged); what was gathered for another material is let go.
  void start(const std::set<int>& reactions);
  // Where the points of section MF 3 `mt` go: nullptr for a reaction no sum uses.
  PointSink* sinkFor(int mt);
  // The section MF 3 `mt` being read has ended; `clean` false where it had a fault of its own,
  // which would show again in a sum.
  void sectionRead(int mt, bool clean);

  struct Verdict {
    int mt;  // the sum whose parts disagree
    std::string message;
  };
  // After the material's MF 3: the sums that do not hold, in MT order.
  std::vector<Verdict> verdicts() const;

  class Judge;

 private:
  struct Feed;
  std::vector<std::unique_ptr<Judge>> judges_;
  std::unique_ptr<Feed> feed_;
  int reading_ = 0;
};

}  // namespace xslibgen

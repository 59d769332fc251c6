#pragma once
// The words of one block of a table as it is built: each a real or an integer (the type 1
// form writes them differently), with the tabulations ACE repeats in many blocks.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

inline constexpr double kMeVPerEv = 1e-6;

struct XssWords {
  std::vector<double> words;
  std::vector<bool> integral;

  std::size_t size() const { return words.size(); }
  // The 1-based place the next word takes in the block.
  std::int32_t nextPlace() const { return static_cast<std::int32_t>(words.size()) + 1; }
  void integer(std::int64_t value) {
    words.push_back(static_cast<double>(value));
    integral.push_back(true);
  }
  void real(double value) {
    words.push_back(value);
    integral.push_back(false);
  }
  void setInteger(std::size_t at, std::int64_t value) {
    words[at] = static_cast<double>(value);
    integral[at] = true;
  }
  void append(const XssWords& other) {
    words.insert(words.end(), other.words.begin(), other.words.end());
    integral.insert(integral.end(), other.integral.begin(), other.integral.end());
  }
  // Words of a block given as plain reals (another builder's): written as reals.
  void appendPlain(const std::vector<double>& plain);

  // The interpolation ranges as ACE gives them: NR, then NBT(1..NR) and INT(1..NR); NR 0 for
  // one lin-lin range, as the processing code writes it.
  void ranges(const std::vector<InterpolationRange>& ranges);
  // A table as ACE gives one: the ranges, NE, x(1..NE) times xScale, y(1..NE) times yScale.
  void table(const Tab1Record& table, double xScale, double yScale = 1);
};

}  // namespace xslibgen::ace

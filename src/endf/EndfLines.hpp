#pragma once
// Lines of ENDF-6 records as a writer makes them, columns 1-75 each (the six fields, MAT, MF
// and MT; a tape writer adds the sequence numbers), laid end to end in one buffer with the kind
// of each beside it: a tape of a hundred thousand lines is a few allocations, not one a line,
// and whoever numbers them need not read their ids back.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "endf/EndfLine.hpp"

namespace xslibgen {

class EndfLines {
 public:
  static constexpr std::size_t kColumns = 75;

  // A new line of `kind`, blank: its 75 columns to fill (good until the next line is added).
  char* add(LineKind kind) {
    kinds_.push_back(kind);
    text_.append(kColumns, ' ');
    return text_.data() + text_.size() - kColumns;
  }
  // The lines of `other` after these.
  void append(const EndfLines& other) {
    text_ += other.text_;
    kinds_.insert(kinds_.end(), other.kinds_.begin(), other.kinds_.end());
  }
  void reserve(std::size_t lines);
  void clear() {
    text_.clear();
    kinds_.clear();
  }

  std::size_t size() const { return kinds_.size(); }
  bool empty() const { return kinds_.empty(); }
  std::string_view line(std::size_t k) const {
    return std::string_view(text_).substr(k * kColumns, kColumns);
  }
  LineKind kind(std::size_t k) const { return kinds_[k]; }

 private:
  std::string text_;
  std::vector<LineKind> kinds_;
};

}  // namespace xslibgen

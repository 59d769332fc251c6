#pragma once
// The records of one section read one after another, as a table's block builders take them:
// CONT (and HEAD), LIST, TAB1 and TAB2, from the section's lines. A record that does not fit
// throws SectionFault naming the section and the line, so that a builder reads straight on.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "endf/RecordStream.hpp"
#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"

namespace xslibgen::ace {

// "FILE:LINE: MAT m MF f MT t: reason".
struct SectionFault {
  std::string message;
};

struct ListValues {
  ControlRecord head;  // N1 is NPL
  std::vector<double> values;
};

struct Tab2Head {
  ControlRecord head;  // N1 NR, N2 NZ
  std::vector<InterpolationRange> ranges;
};

class SectionCursor {
 public:
  SectionCursor(const std::string& file, const SectionText& section)
      : file_(file), section_(section) {}

  ControlRecord cont();
  ListValues list();
  Tab1Record tab1();
  Tab2Head tab2();
  bool atEnd() const;  // at the section end line (or past the lines)

  // A fault at the line read last.
  [[noreturn]] void fail(const std::string& reason) const;
  const SectionText& section() const { return section_; }

 private:
  const std::string& line(std::size_t k) const;
  std::vector<double> reals(std::size_t count, std::size_t& at);

  const std::string& file_;
  const SectionText& section_;
  std::size_t next_ = 0;
};

}  // namespace xslibgen::ace

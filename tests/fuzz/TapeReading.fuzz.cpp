// Any bytes as the lines of a tape, through what the companion tools read tapes with: the tape
// walker and the TAB1 decoder. Faults and failures are expected outcomes; a crash, a sanitizer
// finding, or a decoded record that breaks its own counts is not.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/Tab1Record.hpp"
#include "formats/TapeWalker.hpp"

namespace {

class CountingVisitor : public xslibgen::TapeVisitor {
 public:
  void materialBegins(std::int64_t, const xslibgen::LineId&) override { ++open; }
  void materialEnds(std::int64_t) override { --open; }
  void fault(std::int64_t, xslibgen::TapeFault, const std::string& message) override {
    if (message.empty()) std::abort();  // every fault says what it is
  }
  long open = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CountingVisitor visitor;
  xslibgen::TapeWalker walker(visitor);
  xslibgen::Tab1Reader table;
  std::int64_t n = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    walker.line(++n, line);
    if (table.line(line) == xslibgen::Tab1Reader::Status::Complete) {
      const xslibgen::Tab1Record& record = table.record();
      if (record.x.size() != record.y.size() || record.ranges.empty() ||
          static_cast<std::size_t>(record.ranges.back().nbt) != record.x.size())
        std::abort();
      for (std::size_t k = 1; k < record.x.size(); ++k)
        if (record.x[k] < record.x[k - 1]) std::abort();
    }
    if (visitor.open < 0 || visitor.open > 1) std::abort();  // materials do not nest
    start = end + 1;
  }
  walker.finish(n);
  return 0;
}

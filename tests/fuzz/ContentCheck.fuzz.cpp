// Any bytes as an ENDF-6 tape through the content check as xslibgen-check runs it on a tape
// (the walker, the check alongside), and the judgement the tools share: every report says
// what it is, at a line of the tape; and where the reconstruction refuses a section 2/151,
// the check reports a fault in it (one judgement of every record).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/TapeWalker.hpp"
#include "endf/VisitorPair.hpp"
#include "validation/ContentCheck.hpp"
#include "validation/SectionsCheck.hpp"

namespace {

// The lines of each section 2/151 as the walker gives them, with where each begins.
class ResonanceSections : public xslibgen::TapeVisitor {
 public:
  void sectionBegins(std::int64_t line, const xslibgen::LineId& id) override {
    open = id.mf == 2 && id.mt == 151;
    if (open) sections.push_back({{id.mat, id.mf, id.mt}, line, {}});
  }
  void sectionRecord(std::int64_t /*line*/, std::string_view text) override {
    if (open) sections.back().lines.emplace_back(text);
  }
  void sectionEnds(std::int64_t /*line*/) override {
    if (open) sections.back().lines.emplace_back(std::string(66, ' ') + " end");
    open = false;
  }
  void sectionCutShort(std::int64_t /*line*/) override {
    if (open) sections.pop_back();  // its lines are lost: not judged
    open = false;
  }
  void fault(std::int64_t, xslibgen::TapeFault kind, const std::string& message) override {
    if (message.empty()) std::abort();
    if (kind == xslibgen::TapeFault::NotEndf && open) {
      sections.pop_back();
      open = false;
    }
  }
  bool open = false;
  std::vector<xslibgen::SectionText> sections;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::int64_t lines = 0;
  for (const char c : bytes) lines += c == '\n';
  ++lines;
  xslibgen::ContentCheck check([lines](const xslibgen::ContentFault& fault) {
    if (fault.message.empty() || fault.line < 1 || fault.line > lines) std::abort();
  });
  xslibgen::ContentFeed feed(check);
  ResonanceSections resonances;
  xslibgen::VisitorPair both(feed, resonances);
  xslibgen::TapeWalker walker(both);
  std::int64_t n = 0;
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    walker.line(++n, bytes.substr(start, end - start));
    start = end + 1;
  }
  walker.finish(n);
  for (const xslibgen::SectionText& section : resonances.sections) {
    std::vector<std::string> body(section.lines.begin(), section.lines.end() - 1);
    xslibgen::ResonanceParameters parameters;
    if (xslibgen::readResonanceParameters(body, parameters) && !xslibgen::firstRecordFault({section}))
      std::abort();  // refused by the reconstruction, passed by the check
  }
  return 0;
}

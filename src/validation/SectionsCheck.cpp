#include "validation/SectionsCheck.hpp"

#include "validation/ContentCheck.hpp"

namespace xslibgen {

std::vector<std::string> sectionFaults(const std::string& file,
                                       const std::vector<SectionText>& sections) {
  std::vector<std::string> faults;
  if (sections.empty()) return faults;
  ContentCheck check([&](const ContentFault& fault) {
    faults.push_back(file + ":" + std::to_string(fault.line) + ": " + fault.message);
  });
  check.materialBegins(sections.front().section.mat, sections.front().line);
  std::int64_t last = sections.front().line;
  for (const SectionText& section : sections) {
    check.sectionBegins(section.section, section.line);
    // Every line but the section end line, the last of those given.
    const std::size_t body = section.lines.empty() ? 0 : section.lines.size() - 1;
    for (std::size_t k = 0; k < body; ++k)
      check.line(section.line + static_cast<std::int64_t>(k), section.lines[k]);
    last = section.line + static_cast<std::int64_t>(body);
    check.sectionEnds(last);
  }
  check.materialEnds(last + 1);
  return faults;
}

}  // namespace xslibgen

/*
 * Runs a ContentCheck over sections already held in memory, as if they were one material streaming
 * past, and gathers what it reports through a callback. Both public questions share one feeder:
 * sectionFaults also ends the material, so that the sections are judged against each other, while
 * firstRecordFault leaves it unended. Empty input is answered before feeding, since the feeder
 * reads the first section at once.
 */
#include "validation/SectionsCheck.hpp"

namespace xslibgen {
namespace {

// Gives `check` the sections as one material's; with `material`, what they say of each other
// is judged at its end.
void feed(ContentCheck& check, const std::vector<const SectionText*>& sections, bool material) {
  check.materialBegins(sections.front()->section.mat, sections.front()->line);
  std::int64_t last = sections.front()->line;
  for (const SectionText* given : sections) {
    const SectionText& section = *given;
    check.sectionBegins(section.section, section.line);
    // Every line but the section end line, the last of those given.
    const std::size_t body = section.lines.empty() ? 0 : section.lines.size() - 1;
    for (std::size_t k = 0; k < body; ++k)
      check.line(section.line + static_cast<std::int64_t>(k), section.lines[k]);
    last = section.line + static_cast<std::int64_t>(body);
    check.sectionEnds(last);
  }
  if (material) check.materialEnds(last + 1);
}

// The pointers lead into `sections`, which must outlive them unchanged.
std::vector<const SectionText*> pointersTo(const std::vector<SectionText>& sections) {
  std::vector<const SectionText*> pointers;
  for (const SectionText& section : sections) pointers.push_back(&section);
  return pointers;
}

}  // namespace

std::vector<std::string> sectionFaults(const std::string& file,
                                       const std::vector<SectionText>& sections) {
  std::vector<std::string> faults;
  if (sections.empty()) return faults;
  ContentCheck check([&](const ContentFault& fault) {
    faults.push_back(file + ":" + std::to_string(fault.line) + ": " + fault.message);
  });
  feed(check, pointersTo(sections), true);
  return faults;
}

std::optional<ContentFault> firstRecordFault(const std::vector<SectionText>& sections) {
  return firstRecordFault(pointersTo(sections));
}

std::optional<ContentFault> firstRecordFault(const std::vector<const SectionText*>& sections) {
  std::optional<ContentFault> first;
  if (sections.empty()) return first;
  ContentCheck check([&first](const ContentFault& fault) {
    // The lowest line wins, whatever the order of the reports; at equal lines the one heard first
    // stays.
    if (!first || fault.line < first->line) first = fault;
  });
  feed(check, sections, false);
  return first;
}

}  // namespace xslibgen

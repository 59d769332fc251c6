#pragma once
// The content check over some sections of one material, as they were read (a tool that makes
// something of a material's sections and must not make it of faulty ones, whatever reader
// gave them): each section's records by its layout and what the sections given say of each
// other. Each fault as "FILE:LINE: message".

#include <optional>
#include <string>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "validation/ContentCheck.hpp"

namespace xslibgen {

std::vector<std::string> sectionFaults(const std::string& file,
                                       const std::vector<SectionText>& sections);

// The first fault in the records of `sections` alone, at its tape line in the check's words
// ("MAT m MF f MT t: ..."); what the sections say of each other (LRP, the sums) is not judged,
// for a tool that remakes the sums. Nothing where the check finds nothing.
std::optional<ContentFault> firstRecordFault(const std::vector<SectionText>& sections);
std::optional<ContentFault> firstRecordFault(const std::vector<const SectionText*>& sections);

}  // namespace xslibgen

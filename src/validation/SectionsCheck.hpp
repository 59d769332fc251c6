#pragma once
// The content check over some sections of one material, as they were read (a tool that makes
// something of a material's sections and must not make it of faulty ones, whatever reader
// gave them): each section's records by its layout and what the sections given say of each
// other. Each fault as "FILE:LINE: message".

#include <string>
#include <vector>

#include "endf/SectionReadings.hpp"

namespace xslibgen {

std::vector<std::string> sectionFaults(const std::string& file,
                                       const std::vector<SectionText>& sections);

}  // namespace xslibgen

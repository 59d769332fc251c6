/*
 * Builds the name of a section for messages from its material and section parts.
 */
#include "endf/SectionId.hpp"

namespace xslibgen {

std::string sectionTitle(const SectionId& section) {
  return matName(section.mat) + " " + sectionName(section.mf, section.mt);
}

}  // namespace xslibgen

#pragma once
// Decoded cross sections as text: for each section a few comment lines (which section, its
// interpolation ranges), then one point a line, energy and cross section separated by a TAB,
// each number in the shortest form that reads back as the same double. Sections are
// separated by two empty lines, as gnuplot separates data sets; numpy and spreadsheets take
// the comment lines as such.

#include <string>
#include <vector>

#include "plot/CrossSectionSource.hpp"

namespace xslibgen {

// The comment lines that open a section's table of the points of `table` (the section's
// TAB1 record, or the cross section made of it and the resonance parameters, `notes` saying
// how, and `temperatureNote` how it was broadened, if it was).
std::string crossSectionTableHead(const CrossSection& section, const Tab1Record& table,
                                  const std::vector<std::string>& notes,
                                  const std::string& temperatureNote = {});
// One point's line.
void appendTablePoint(std::string& out, double x, double y);
// The whole table of a section read with its points.
std::string crossSectionTable(const CrossSection& section);

}  // namespace xslibgen

/*
 * Writes a cross section as plain text: commented head lines, then one point a line.
 * crossSectionTable does both for a section whose points were kept, while a caller that streams
 * points can write the head once and then call appendTablePoint for each.
 */
#include "plot/CrossSectionTable.hpp"

#include <algorithm>
#include <charconv>

#include "physics/PointwiseCrossSection.hpp"
#include "plot/ReactionNames.hpp"

namespace xslibgen {
namespace {

// to_chars without a precision gives the shortest text that reads back as the same double, at most
// 24 characters, so 32 are enough and the result needs no check.
void appendNumber(std::string& out, double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

}  // namespace

std::string crossSectionTableHead(const CrossSection& section, const Tab1Record& table,
                                  const std::vector<std::string>& notes,
                                  const std::string& temperatureNote) {
  std::string out = "# MAT " + std::to_string(section.mat) + " MF 3 MT " +
                    std::to_string(section.mt) + ": " + section.material + " " +
                    reactionName(section.mt) + ", library line " + std::to_string(section.line) +
                    "\n";
  // NBT is the last point of a range, counted from 1, and neighbouring ranges share it: NBT 10 and
  // 50 are written as 1-10 and 10-50.
  std::int32_t first = 1;
  for (std::size_t k = 0; k < table.ranges.size(); ++k) {
    const InterpolationRange& range = table.ranges[k];
    out += "# interpolation range " + std::to_string(k + 1) + ": points " + std::to_string(first) +
           "-" + std::to_string(range.nbt) + ", INT " + std::to_string(range.law) + " (" +
           interpolationName(range.law) + ")\n";
    first = range.nbt;
  }
  // A note the parameters give again (for each spin group, say) is written once.
  for (std::size_t k = 0; k < notes.size(); ++k)
    if (std::find(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(k), notes[k]) ==
        notes.begin() + static_cast<std::ptrdiff_t>(k))
      out += "# " + notes[k] + " (resonance parameters of section 2/151, 0 K)\n";
  if (!temperatureNote.empty()) out += "# " + temperatureNote + "\n";
  // Written only without notes, since notes mean that resonances were added to the points.
  // Parameters that were read decide whether they make this MT; without them the MT number alone
  // does.
  if (notes.empty() && section.resolvedRegion &&
      (section.resonances ? physics::reconstructs(section.mt, *section.resonances)
                          : physics::reconstructs(section.mt))) {
    out += "# resolved resonances from ";
    appendNumber(out, section.resolvedRegion->first);
    out += " to ";
    appendNumber(out, section.resolvedRegion->second);
    out += " eV (section 2/151): MF 3 holds only the background there\n";
  }
  out += "# energy (eV)\tcross section (b)\n";
  return out;
}

void appendTablePoint(std::string& out, double x, double y) {
  appendNumber(out, x);
  out += '\t';
  appendNumber(out, y);
  out += '\n';
}

std::string crossSectionTable(const CrossSection& section) {
  std::string out = crossSectionTableHead(section, section.table, {});
  for (std::size_t i = 0; i < section.table.x.size(); ++i)
    appendTablePoint(out, section.table.x[i], section.table.y[i]);
  return out;
}

}  // namespace xslibgen

/*
 * Holds the notes in the order first told and gathers under each text the curves it was told for.
 */
#include "plot/PlotNotes.hpp"

#include <algorithm>

namespace xslibgen {

void PlotNotes::add(const std::string& curve, const std::string& note) {
  auto same = std::find_if(notes_.begin(), notes_.end(), [&](const Note& held) {
    // An empty curve list marks a note on the whole picture, so the same text told for a curve
    // becomes a separate entry.
    return held.text == note && !held.curves.empty();
  });
  if (same == notes_.end()) {
    notes_.push_back({note, {curve}});
    return;
  }
  if (std::find(same->curves.begin(), same->curves.end(), curve) == same->curves.end())
    same->curves.push_back(curve);
}

void PlotNotes::add(const std::string& note) {
  const bool told = std::any_of(notes_.begin(), notes_.end(), [&](const Note& held) {
    return held.text == note && held.curves.empty();
  });
  if (!told) notes_.push_back({note, {}});
}

std::vector<std::string> PlotNotes::lines() const {
  std::vector<std::string> out;
  for (const Note& note : notes_) {
    std::string line;
    // Curves "A" and "B" with note "t" give "A, B: t".
    for (const std::string& curve : note.curves) line += (line.empty() ? "" : ", ") + curve;
    out.push_back(line.empty() ? note.text : line + ": " + note.text);
  }
  return out;
}

}  // namespace xslibgen

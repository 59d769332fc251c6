#pragma once
// The notes under a picture: each distinct note once, naming the curves it concerns
// ("U-235 fission, U-235 (n,γ): AMUX 1.0123 taken as 1"), in the order first told.

#include <string>
#include <vector>

namespace xslibgen {

class PlotNotes {
 public:
  // A note about the curve of that label; told again (for that curve or another), it stays
  // one line.
  void add(const std::string& curve, const std::string& note);
  // A note about the whole picture.
  void add(const std::string& note);
  std::vector<std::string> lines() const;

 private:
  struct Note {
    std::string text;
    std::vector<std::string> curves;  // none: the whole picture
  };
  std::vector<Note> notes_;
};

}  // namespace xslibgen

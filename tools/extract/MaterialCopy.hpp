#pragma once
// Takes one material out of a library, from its first line through its material end line,
// onto a standard tape; first looks at its section 451 for what names the material (ZA, the
// sublibrary NSUB, the isomeric state LISO) and for the six comment lines xslibgen added.

#include <cstdint>
#include <optional>
#include <string>

#include "common/StandardTape.hpp"
#include "io/RecordReader.hpp"
#include "library/AddedNotes.hpp"
#include "library/SectionFinder.hpp"

namespace xslibgen {

struct MaterialFacts {
  std::int32_t mat = 0;
  SectionPlace start{};
  std::int32_t za = 0, nsub = 0, liso = 0;
  AddedNotes notes;
};

// What stopped a copy: the library not holding the material as its directory says
// (`fileTrouble` false, "LIBRARY:LINE: reason"), or a file that cannot be read or written.
struct CopyFailure {
  bool fileTrouble = false;
  std::string message;
};

class MaterialCopy {
 public:
  MaterialCopy(RecordReader& library, std::string libraryPath)
      : library_(library), libraryPath_(std::move(libraryPath)) {}

  // Reads the material's section 451 from `facts.start`.
  std::optional<CopyFailure> look(MaterialFacts& facts);
  // Copies the material; with `original` the six added lines are left out and NWD and NC(451)
  // lowered again, where they are there.
  std::optional<CopyFailure> copy(const MaterialFacts& facts, bool original, StandardTape& tape);

 private:
  CopyFailure unsound(const std::string& what) const;
  CopyFailure readTrouble() const;

  RecordReader& library_;
  std::string libraryPath_;
};

}  // namespace xslibgen

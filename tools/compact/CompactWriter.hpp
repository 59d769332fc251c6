#pragma once
// Builds a compact input from full ENDF-6 tapes: the 42 materials of the material table, in
// table order, each found by the ZA of its first head record among the incident-neutron
// evaluations (NSUB 10, not a processed tape unless asked), without the tape label and the
// section, file, material and tape end lines, and with columns 1-66 only. A material of a
// library written by xslibgen loses the six comment lines the generator added to its text,
// and NWD and NC(451) are lowered again, so that a library gives back the compact input it was
// made from.
//
// Tapes are read as the data centres distribute them: lines of 66 to 80 or more columns, with
// or without NS, LF or CR LF, with or without a tape label or a tape end line, any number of
// materials to a tape. Memory holds one small record per material found, whatever the size
// of the tapes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/AddedNotes.hpp"

namespace xslibgen {

class LineSink;

// A material found on a tape: where it starts, its ZA and MAT, what kind of data it holds,
// and the first fault in it.
struct TapeMaterial {
  std::size_t tape;
  std::uint64_t offset;  // of its first line
  std::int64_t line;     // its first line's number
  float za;
  std::int32_t mat;
  std::optional<std::string> fault;
  AddedNotes notes;  // the comment lines xslibgen adds, looked for in its section 451
  std::int64_t descriptiveLines = 0;
  std::int32_t lrp = 0;               // 2: a processed tape (a PENDF)
  std::int32_t nfor = 0;
  std::optional<std::int32_t> nsub;   // given from ENDF-6 on (NFOR 6)
};

struct CompactChoices {
  // The comment lines taken out are said for each tape; otherwise, where they come from
  // more than one, in one note for all.
  bool eachTape = false;
  // A processed tape (LRP 2) is taken for its ZA, before an evaluation of it.
  bool takeProcessed = false;
};

class CompactWriter {
 public:
  // Told of what is worth knowing but does not stop the work (a ZA found twice, a line
  // outside any material passed over): a message naming the file and line.
  using Note = std::function<void(const std::string& message)>;

  struct Outcome {
    enum class Kind { Written, Refused, FileTrouble } kind = Kind::Written;
    // Refused: why, one message a material that is missing or not sound; FileTrouble:
    // "FILE: reason".
    std::vector<std::string> messages;
  };

  CompactWriter(std::vector<std::string> tapes, Note note, CompactChoices choices = {})
      : tapes_(std::move(tapes)), note_(std::move(note)), choices_(choices) {}
  CompactWriter(const CompactWriter&) = delete;
  CompactWriter& operator=(const CompactWriter&) = delete;
  ~CompactWriter();

  // Checks every material the table needs, and only when all of them are there and sound
  // writes the compact input to `out`.
  Outcome write(LineSink& out);

 private:
  std::optional<Outcome> prepareTapes();
  // Reads a tape that is no regular file (a pipe, a FIFO) once, into an unnamed temporary file
  // kept open in spools_.
  std::optional<Outcome> spool(const std::string& tape, const std::string& path);
  std::optional<Outcome> indexTape(std::size_t tape);
  std::optional<Outcome> copyMaterial(const TapeMaterial& material, LineSink& out);

  std::vector<std::string> tapes_;  // as named, each file once
  std::vector<std::string> paths_;  // where each is read: the file, or its temporary copy
  std::vector<int> spools_;         // the temporary copies of pipes
  Note note_;
  CompactChoices choices_;
  std::vector<TapeMaterial> materials_;
};

}  // namespace xslibgen

#pragma once
// The sections of one material (one copy of it, on a tape of several temperatures) as the
// processing reads them: which sections there are and each one's lines. Any reader of tapes or
// libraries gives them through this, so that the cross sections are made one way whatever the
// input; `SectionsInHand` holds sections read already (handed to another thread, say), and
// `ReaderSections` reads them from a reader of whole tapes or libraries when asked.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "endf/SectionReadErrors.hpp"
#include "endf/SectionReadings.hpp"

namespace xslibgen::processing {

class MaterialSections {
 public:
  virtual ~MaterialSections() = default;
  // The file named in messages ("FILE:LINE: reason").
  virtual const std::string& file() const = 0;
  virtual std::int32_t mat() const = 0;
  // The material's sections, in the order of the tape.
  virtual std::vector<SectionId> sections() = 0;
  // A section's lines, its section end line included, and the line where it starts. A section
  // that is not there throws SectionMissing; a reader that fails throws as readers do
  // (FileRefused, DataUnsound).
  virtual SectionText section(const SectionId& id) = 0;
  // The same section without a copy where it is held already: the one held, else `keep`,
  // made to hold it.
  virtual const SectionText& heldOrRead(const SectionId& id, SectionText& keep) {
    return keep = section(id);
  }
};

// Sections read already: those of one material, in the order of the tape.
class SectionsInHand final : public MaterialSections {
 public:
  SectionsInHand(std::string file, std::vector<SectionText> sections)
      : file_(std::move(file)), sections_(std::move(sections)) {}
  const std::string& file() const override { return file_; }
  std::int32_t mat() const override {
    return sections_.empty() ? 0 : sections_.front().section.mat;
  }
  std::vector<SectionId> sections() override {
    std::vector<SectionId> ids;
    for (const SectionText& text : sections_) ids.push_back(text.section);
    return ids;
  }
  SectionText section(const SectionId& id) override { return held(id); }
  const SectionText& heldOrRead(const SectionId& id, SectionText&) override { return held(id); }
  const SectionText& held(const SectionId& id) const {
    for (const SectionText& text : sections_)
      if (keyOf(text.section) == keyOf(id)) return text;
    throw SectionMissing{id};
  }

 private:
  std::string file_;
  std::vector<SectionText> sections_;
};

// A material of a reader of whole tapes or libraries (TapeInMemory, LibraryFiles): anything
// with materials() (each with its sections) and section(id).
template <class Reader>
class ReaderSections final : public MaterialSections {
 public:
  ReaderSections(Reader& reader, std::string file, std::int32_t mat)
      : reader_(reader), file_(std::move(file)), mat_(mat) {}
  const std::string& file() const override { return file_; }
  std::int32_t mat() const override { return mat_; }
  std::vector<SectionId> sections() override {
    for (const MaterialInfo& material : reader_.materials())
      if (material.mat == mat_) return material.sections;
    return {};
  }
  SectionText section(const SectionId& id) override { return reader_.section(id); }

 private:
  Reader& reader_;
  std::string file_;
  std::int32_t mat_;
};

}  // namespace xslibgen::processing

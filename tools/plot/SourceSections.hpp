#pragma once
// A material of the plot's source as the processing reads it: its sections found through the
// directory file or the tape's index, each read when asked. What stops a read is thrown as
// `SourceFailure`, which the plot reports as the source's own failures.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plot/CrossSectionSource.hpp"
#include "processing/MaterialSections.hpp"

namespace xslibgen {

struct SourceFailure {
  CrossSectionSource::Failure failure;
};

class SourceSections final : public processing::MaterialSections {
 public:
  SourceSections(CrossSectionSource& source, std::string file, std::int32_t mat)
      : source_(source), file_(std::move(file)), mat_(mat) {}
  const std::string& file() const override { return file_; }
  std::int32_t mat() const override { return mat_; }
  std::vector<SectionId> sections() override {
    std::vector<SectionId> listed;
    if (auto failure = source_.sectionsOf(mat_, listed)) throw SourceFailure{*failure};
    return listed;
  }
  SectionText section(const SectionId& id) override {
    SectionText text;
    if (auto failure = source_.sectionText(id, text)) throw SourceFailure{*failure};
    return text;
  }

 private:
  CrossSectionSource& source_;
  std::string file_;
  std::int32_t mat_;
};

}  // namespace xslibgen

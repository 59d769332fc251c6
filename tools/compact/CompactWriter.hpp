#pragma once
// Builds a compact input from full ENDF-6 tapes: the 42 materials of the material table, in
// table order, each found by the ZA of its first head record, without the tape label and the
// section, file, material and tape end lines, and with columns 1-66 only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xslibgen {

class RecordFile;

class CompactWriter {
 public:
  explicit CompactWriter(std::vector<std::string> tapes) : tapes_(std::move(tapes)) {}

  // Checks every material the table needs, and only when all of them are sound writes the
  // compact input to `out`. An empty result means success; otherwise the reason for refusing.
  std::optional<std::string> write(RecordFile& out);

 private:
  struct Material {
    std::size_t tape;
    std::uint64_t offset;  // of its first line
    float za;
    std::int32_t mat;
    std::int64_t line;
    std::optional<std::string> fault;
  };

  void indexTape(std::size_t tape);
  void copyMaterial(const Material& material, RecordFile& out);

  std::vector<std::string> tapes_;
  std::vector<Material> materials_;
};

}  // namespace xslibgen

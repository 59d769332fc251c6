#pragma once
// Follows a compact input (XSLIBGEN.INP) as the generator reads it, by the generator's own
// rules, and says where the generator would call it damaged and why: the 42 materials in the
// order of the table, each head record carrying the table's ZA; section 451's counts (NWD,
// NXC) and its directory's NC, none negative; every section as many lines as its NC; a field
// that holds no number, where the generator stops with a read error. The generator stops at the
// first damage, and so does this: what comes after it is not read as the generator would.

#include <cstdint>
#include <optional>
#include <string>

#include "io/IoStatus.hpp"
#include "io/RecordReader.hpp"

namespace xslibgen {

struct CompactDamage {
  std::int64_t line = 0;
  std::string message;
};

class CompactInputCheck {
 public:
  CompactInputCheck(RecordReader& input, std::string path)
      : input_(input), path_(std::move(path)) {}

  // Reads the input to its end. The read's status; the damage, if any, in damage().
  IoStatus run();
  const std::optional<CompactDamage>& damage() const { return damage_; }
  std::int64_t materials() const { return materials_; }
  std::int64_t sections() const { return sections_; }
  std::int64_t lines() const { return lines_; }
  // Lines after the last material, which the generator does not read.
  std::int64_t linesAfter() const { return linesAfter_; }

 private:
  bool checkMaterial(std::int32_t index);
  std::optional<std::string> nextLine();
  bool fail(std::int64_t line, const std::string& message);
  std::optional<std::int32_t> integerField(const std::string& line, int field, const char* name);

  RecordReader& input_;
  std::string path_;
  std::string material_;  // "material 7 of 42 (ZA 26056, MAT 2631)"
  std::optional<CompactDamage> damage_;
  std::int64_t materials_ = 0, sections_ = 0, lines_ = 0, linesAfter_ = 0;
};

}  // namespace xslibgen

/*
 * Checks the directory in section 451 against the sections that follow it. For each material
 * startMaterial comes first, descriptiveLine then collects the entries, sectionEnded compares them
 * in order as sections finish, and materialEnded looks for entries left over. Each check returns a
 * message for a mismatch and nothing otherwise.
 */
#include "formats/SectionListCheck.hpp"

#include "records/NumericFieldText.hpp"

namespace xslibgen {
namespace {

// Field n (1-based) of an ENDF-6 record: 11 columns from column 11 (n - 1) + 1.
bool readField(std::string_view line, int n, std::int32_t& value) {
  std::size_t column = static_cast<std::size_t>(11 * (n - 1));
  const IntegerField field = parseIntegerText(gatherNumericField(line, column, 11));
  value = field.value;
  return field.status == FieldStatus::Valid;
}

std::string section(std::int32_t mf, std::int32_t mt) {
  return "MF " + std::to_string(mf) + " MT " + std::to_string(mt);
}

}  // namespace

void SectionListCheck::startMaterial() {
  nwd_ = nxc_ = 0;
  entries_.clear();
  sectionsSeen_ = 0;
}

std::optional<std::string> SectionListCheck::descriptiveLine(std::int64_t k,
                                                             std::string_view line) {
  if (k == 3) {
    if (!readField(line, 5, nwd_) || !readField(line, 6, nxc_) || nwd_ < 0 || nxc_ < 0) {
      // With both counts at zero no later line is taken for an entry, where a half-read pair would
      // misplace them.
      nwd_ = nxc_ = 0;
      return "the fourth record of section 451 does not hold NWD and NXC";
    }
    return std::nullopt;
  }
  // k counts from 0: four leading records, NWD lines of text, then NXC entries. With NWD 5 the
  // first entry is at k = 9.
  const std::int64_t entry = k - 4 - nwd_;
  if (k < 4 || entry < 0 || entry >= nxc_) return std::nullopt;
  Entry e{};
  if (!readField(line, 3, e.mf) || !readField(line, 4, e.mt) || !readField(line, 5, e.nc))
    return "directory entry " + std::to_string(entry + 1) +
           " of section 451 does not hold MF, MT and NC";
  entries_.push_back(e);
  return std::nullopt;
}

std::optional<std::string> SectionListCheck::sectionEnded(std::int32_t mf, std::int32_t mt,
                                                          std::int64_t lines) {
  // Sections are matched by position, not searched for, and one beyond the directory is counted
  // too.
  const std::size_t j = sectionsSeen_++;
  if (j >= entries_.size())
    return section(mf, mt) + " is not in the directory of section 451 (NXC " +
           std::to_string(nxc_) + ")";
  const Entry& e = entries_[j];
  if (e.mf != mf || e.mt != mt)
    return section(mf, mt) + " stands where the directory of section 451 lists " +
           section(e.mf, e.mt);
  if (e.nc != lines)
    return section(mf, mt) + " has " + std::to_string(lines) +
           " lines; the directory of section 451 gives NC " + std::to_string(e.nc);
  return std::nullopt;
}

// Only missing sections show up here; surplus ones were reported by sectionEnded as they came.
std::optional<std::string> SectionListCheck::materialEnded() const {
  if (sectionsSeen_ < entries_.size())
    return "the directory of section 451 lists " + std::to_string(entries_.size()) + " sections; " +
           std::to_string(sectionsSeen_) + " came";
  return std::nullopt;
}

}  // namespace xslibgen

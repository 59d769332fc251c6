/*
 * Compares the sections of a material, in the order they end, with the directory read from its
 * section 451. startMaterial clears the state, descriptiveLine gathers the entries while section
 * 451 passes, and sectionEnded then takes one entry per section by position. Section 451 is the
 * first to end, so its lines must all be passed in before that call; materialEnded comes last.
 */
#include "endf/SectionListCheck.hpp"

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"

namespace xslibgen {
namespace {

bool readField(std::string_view line, int n, std::int32_t& value) {
  const std::optional<std::int32_t> field = readIntegerField(line, n);
  value = field.value_or(0);
  return field.has_value();
}

}  // namespace

// processedCountsAccepted_ keeps its value, since it adds up over materials.
void SectionListCheck::startMaterial() {
  nwd_ = nxc_ = 0;
  entries_.clear();
  sectionsSeen_ = 0;
  processed_ = false;
}

std::optional<std::string> SectionListCheck::descriptiveLine(std::int64_t k,
                                                             std::string_view line) {
  using namespace descriptive;
  if (k == 0) {
    std::int32_t lrp = 0;
    processed_ = readField(line, kLrpField, lrp) && lrp == kProcessed;
    return std::nullopt;
  }
  if (k == kCountsLine) {
    if (!readField(line, kNwdField, nwd_) || !readField(line, kNxcField, nxc_) || nwd_ < 0 ||
        nxc_ < 0) {
      // With both at zero no later line is taken for an entry, and sectionEnded reports each
      // section as not in the directory.
      nwd_ = nxc_ = 0;
      return "the fourth record of section 451 does not hold NWD and NXC";
    }
    return std::nullopt;
  }
  // Text lines give a negative entry and lines past the directory give nxc_ or more; neither is
  // judged.
  const std::int64_t entry = k - firstDirectoryLine(nwd_);
  if (k < kFirstTextLine || entry < 0 || entry >= nxc_) return std::nullopt;
  Entry e{};
  if (!readField(line, kEntryMfField, e.mf) || !readField(line, kEntryMtField, e.mt) ||
      !readField(line, kEntryNcField, e.nc))
    return "directory entry " + std::to_string(entry + 1) +
           " of section 451 does not hold MF, MT and NC";
  entries_.push_back(e);
  return std::nullopt;
}

std::optional<std::string> SectionListCheck::sectionEnded(std::int32_t mf, std::int32_t mt,
                                                          std::optional<std::int64_t> lines) {
  // The count advances even when a problem is returned, so each later section is still compared
  // with the entry at its own place.
  const std::size_t j = sectionsSeen_++;
  // Tested once, when the first section ends: with NXC 5 and four entries stored, the shortfall is
  // reported here.
  if (j == 0 && entries_.size() < static_cast<std::size_t>(nxc_))
    return "section 451 gives NXC " + std::to_string(nxc_) + " and has " +
           std::to_string(entries_.size()) + " directory lines";
  if (j >= entries_.size())
    return sectionName(mf, mt) + " is not in the directory of section 451 (NXC " +
           std::to_string(nxc_) + ")";
  const Entry& e = entries_[j];
  if (e.mf != mf || e.mt != mt)
    return sectionName(mf, mt) + " stands where the directory of section 451 lists " +
           sectionName(e.mf, e.mt);
  if (lines && e.nc != *lines && processed_) {
    ++processedCountsAccepted_;
    return std::nullopt;
  }
  if (lines && e.nc != *lines)
    return sectionName(mf, mt) + " has " + std::to_string(*lines) +
           " lines; the directory of section 451 gives NC " + std::to_string(e.nc);
  return std::nullopt;
}

std::optional<std::string> SectionListCheck::materialEnded() const {
  // Only a shortfall is left to report, as sectionEnded has already named each section beyond the
  // last entry.
  if (sectionsSeen_ < entries_.size())
    return "the directory of section 451 lists " + std::to_string(entries_.size()) + " sections; " +
           std::to_string(sectionsSeen_) + " came";
  return std::nullopt;
}

}  // namespace xslibgen

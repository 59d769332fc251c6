/*
 * Walks through a compact input record by record and stops at the first place where its counts,
 * order or fields do not hold. run() goes through the table's materials in order; checkMaterial()
 * reads section 451, takes from its directory how many lines each later section has, and follows
 * them. The helpers share lines_, the number of the last line read, and damage_, which fail()
 * sets. A false or empty return means the damage is already recorded, and callers only pass it on.
 */
#include "check/CompactInputCheck.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "endf/DescriptiveSection.hpp"
#include "endf/EndfLine.hpp"
#include "io/ShortNumber.hpp"
#include "library/AddedNotes.hpp"
#include "materials/MaterialTable.hpp"

namespace xslibgen {
namespace {

// Rounded to a whole number so that a ZA held as float prints as 92235 and not with decimals.
std::string zaText(float za) { return std::to_string(static_cast<long>(std::lround(za))); }

}  // namespace

// Lines must be read through here while a material is followed, since lines_ gives the damage its
// line number.
std::optional<std::string> CompactInputCheck::nextLine() {
  const auto record = input_.next();
  if (!record) return std::nullopt;
  ++lines_;
  return std::string(*record);
}

// The false it returns lets a check record the damage and leave in one statement.
bool CompactInputCheck::fail(std::int64_t line, const std::string& message) {
  damage_ = CompactDamage{line, material_ + ": " + message};
  return false;
}

std::optional<std::int32_t> CompactInputCheck::integerField(const std::string& line, int field,
                                                            const char* name) {
  const std::optional<std::int32_t> value = readIntegerField(line, field);
  if (!value)
    fail(lines_, std::string(name) + " (field " + std::to_string(field) +
                     ") holds no integer: the generator stops with a read error here");
  return value;
}

bool CompactInputCheck::checkMaterial(std::int32_t index) {
  const MaterialEntry& entry = MaterialTable::entry(index);
  material_ = "material " + std::to_string(index) + " of " +
              std::to_string(MaterialTable::kSize) + " (ZA " + zaText(entry.za) + ", MAT " +
              std::to_string(entry.mat) + ")";
  // A head record carries the table's ZA, compared in single precision as the generator does.
  const auto headCarriesZa = [&](const std::string& line, const std::string& what) {
    const std::optional<float> za = readRealField(line, descriptive::kZaField);
    if (!za)
      return fail(lines_, "the head record of " + what +
                              " holds no number in field 1 (ZA): the generator stops with a "
                              "read error here");
    // An exact comparison is right here: both sides are floats, and whole ZA numbers of this size
    // have an exact float value.
    if (*za != entry.za)
      return fail(lines_, "the head record of " + what + " carries ZA " + shortNumber(*za) +
                              " where the table has ZA " + zaText(entry.za) +
                              " (a material missing, out of order or another one)");
    return true;
  };
  const auto ended = [&](const std::string& where) {
    return fail(lines_ + 1, "the input ends " + where);
  };

  std::optional<std::string> line = nextLine();
  if (!line) return ended("before this material; the generator needs all 42");
  if (!headCarriesZa(*line, "section 451")) return false;
  for (std::int64_t k = 1; k < descriptive::kCountsLine; ++k)
    if (!nextLine()) return ended("inside section 451, in its first four records");
  line = nextLine();
  if (!line) return ended("inside section 451, in its first four records");
  const auto nwd = integerField(*line, descriptive::kNwdField, "NWD");
  if (!nwd) return false;
  if (*nwd < 0 || *nwd > std::numeric_limits<std::int32_t>::max() - kAddedNoteLines)
    return fail(lines_, "NWD is " + std::to_string(*nwd) + "; a count of lines is not negative");
  const auto nxc = integerField(*line, descriptive::kNxcField, "NXC");
  if (!nxc) return false;
  if (*nxc < 0)
    return fail(lines_, "NXC is " + std::to_string(*nxc) + "; a count of sections is not negative");
  for (std::int32_t k = 0; k < *nwd; ++k)
    if (!nextLine())
      return ended("inside the text of section 451: NWD says " + std::to_string(*nwd) +
                   " lines, " + std::to_string(k) + " are there");
  struct Entry {
    std::int32_t mf, mt, nc;
  };
  // The directory is kept whole, as the sections it describes begin only after its last entry.
  std::vector<Entry> entries;
  for (std::int32_t j = 1; j <= *nxc; ++j) {
    line = nextLine();
    if (!line)
      return ended("inside the directory of section 451: NXC says " + std::to_string(*nxc) +
                   " entries, " + std::to_string(j - 1) + " are there");
    const auto mf = integerField(*line, descriptive::kEntryMfField, "MF");
    if (!mf) return false;
    const auto mt = integerField(*line, descriptive::kEntryMtField, "MT");
    if (!mt) return false;
    const auto nc = integerField(*line, descriptive::kEntryNcField, "NC");
    if (!nc) return false;
    // Entry 1 is section 451 itself. The limit leaves room to add kAddedNoteLines to its NC
    // without overflowing 32 bits.
    if (j == 1 && *nc > std::numeric_limits<std::int32_t>::max() - kAddedNoteLines)
      return fail(lines_, "NC of section 451 is " + std::to_string(*nc) + ", too large");
    if (j > 1 && *nc < 0)
      return fail(lines_, "NC of MF " + std::to_string(*mf) + " MT " + std::to_string(*mt) +
                              " is " + std::to_string(*nc) + "; a count of lines is not negative");
    entries.push_back({*mf, *mt, *nc});
  }
  ++sections_;
  // Starts at the second entry, since section 451 has just been read by its own counts. With NC 3,
  // lines k = 0 to 2 are read and the ZA is compared on k = 0. With NC 0 no line is read and no
  // head compared, yet the section is counted.
  for (std::size_t j = 1; j < entries.size(); ++j) {
    const Entry& e = entries[j];
    const std::string section = "MF " + std::to_string(e.mf) + " MT " + std::to_string(e.mt);
    for (std::int32_t k = 0; k < e.nc; ++k) {
      line = nextLine();
      if (!line)
        return ended("inside " + section + ": its NC says " + std::to_string(e.nc) +
                     " lines, " + std::to_string(k) + " are there");
      if (k == 0 && !headCarriesZa(*line, section)) return false;
    }
    ++sections_;
  }
  ++materials_;
  return true;
}

// The rest is counted only after an undamaged pass, and directly from the reader so that
// linesAfter_ stays apart from the materials' lines. After damage, lines_ stays at the last line
// read.
IoStatus CompactInputCheck::run() {
  for (std::int32_t index = 1; index <= MaterialTable::kSize; ++index)
    if (!checkMaterial(index)) break;
  if (input_.status().ok() && !damage_)
    while (input_.next()) ++linesAfter_;
  lines_ += linesAfter_;
  return input_.status();
}

}  // namespace xslibgen

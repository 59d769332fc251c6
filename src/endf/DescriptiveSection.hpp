#pragma once
// The layout of section 451 (MF 1, MT 451), the descriptive section that starts every
// material: line 1 the head record (ZA in field 1), lines 2-4 control records, of which line 4
// carries TEMP (field 1), NWD (field 5) and NXC (field 6); then NWD text lines; then NXC
// directory lines, each giving the MF, MT and line count NC of one section of the material
// (fields 3, 4 and 5), section 451 itself first.

#include <cstdint>

namespace xslibgen::descriptive {

inline constexpr std::int32_t kMf = 1;
inline constexpr std::int32_t kMt = 451;

inline constexpr int kZaField = 1;  // of the head record, and of every section's head record

// 0-based line numbers within the section.
inline constexpr int kLrpField = 3;              // of the head record, line 1
inline constexpr std::int64_t kFormatLine = 1;   // line 2: ELIS STA LIS LISO 0 NFOR
inline constexpr int kNforField = 6;
inline constexpr std::int32_t kEndf6 = 6;        // NFOR of ENDF-6, whose line 3 gives NSUB
inline constexpr std::int64_t kSublibraryLine = 2;  // line 3: AWI EMAX LREL 0 NSUB NVER
inline constexpr int kNsubField = 5;
inline constexpr std::int32_t kIncidentNeutrons = 10;  // NSUB
inline constexpr std::int32_t kProcessed = 2;          // LRP: resonances already in MF 3
inline constexpr std::int64_t kCountsLine = 3;  // line 4
inline constexpr int kTempField = 1;  // TEMP: the temperature (K) the data are at
inline constexpr int kNwdField = 5;
inline constexpr int kNxcField = 6;
inline constexpr std::int64_t kFirstTextLine = 4;
constexpr std::int64_t firstDirectoryLine(std::int64_t nwd) { return kFirstTextLine + nwd; }

// Fields of a directory line.
inline constexpr int kEntryMfField = 3;
inline constexpr int kEntryMtField = 4;
inline constexpr int kEntryNcField = 5;

}  // namespace xslibgen::descriptive

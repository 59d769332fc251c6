#pragma once
// A continuous-energy neutron table in the ACE format, as data: the header (ZAID, atomic
// weight ratio, temperature, date, comment, material label), the sixteen IZ/AW pairs, the
// NXS and JXS arrays and the XSS words, 1-based in the format and 0-based here (xss[0] is
// XSS(1)). The type 1 (ASCII) form is written as the processing code writes it:
//   line 1   ZAID (a10), AWR (f12.6), 1x, kT in MeV (1pe11.4), 1x, date (a10)
//   line 2   comment (a70), material label (a10)
//   3-6      IZ(k), AW(k) as 4(i7,f11.0)
//   7-8      NXS as 8i9;  9-12  JXS as 8i9
//   then     XSS four words a line, integers as i20 and reals as 1pe20.11
// The reader takes such tables whoever wrote them (the fields split on blanks after the
// header), so that ours and the processing code's can be set side by side.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xslibgen::ace {

struct AceTable {
  std::string zaid;  // "92235.80c"
  double awr = 0;
  double kT = 0;     // MeV
  std::string date, comment, matLabel;  // date "01/02/27", label "mat9228"
  std::array<std::int32_t, 16> iz{};
  std::array<double, 16> aw{};
  std::array<std::int32_t, 16> nxs{};
  std::array<std::int32_t, 32> jxs{};
  std::vector<double> xss;
  // Which words of xss are integers (written as i20); empty, or as long as xss.
  std::vector<bool> integral;
};

// The slots of NXS and JXS, 1-based as the format numbers them.
namespace nxs {
inline constexpr int kLength = 1, kZa = 2, kEnergies = 3, kReactions = 4, kNeutronReactions = 5,
                     kPhotonReactions = 6, kParticleTypes = 7, kPrecursorGroups = 8,
                     kExcitedState = 9, kZ = 10, kA = 11;
}
namespace jxs {
inline constexpr int kEsz = 1, kNu = 2, kMtr = 3, kLqr = 4, kTyr = 5, kLsig = 6, kSig = 7,
                     kLand = 8, kAnd = 9, kLdlw = 10, kDlw = 11, kGpd = 12, kMtrp = 13,
                     kLsigp = 14, kSigp = 15, kLandp = 16, kAndp = 17, kLdlwp = 18,
                     kDlwp = 19, kYp = 20, kFis = 21, kEnd = 22, kLunr = 23, kDnu = 24,
                     kBdd = 25, kDnedl = 26, kDned = 27;
}
inline std::int32_t& nxsAt(AceTable& table, int slot) { return table.nxs[static_cast<std::size_t>(slot - 1)]; }
inline std::int32_t nxsAt(const AceTable& table, int slot) { return table.nxs[static_cast<std::size_t>(slot - 1)]; }
inline std::int32_t& jxsAt(AceTable& table, int slot) { return table.jxs[static_cast<std::size_t>(slot - 1)]; }
inline std::int32_t jxsAt(const AceTable& table, int slot) { return table.jxs[static_cast<std::size_t>(slot - 1)]; }

// kT in MeV of a temperature in kelvin (Boltzmann's constant 8.617333262e-11 MeV/K).
double kTOf(double kelvin);

// The type 1 text of the table.
std::string typeOneText(const AceTable& table);

struct AceReading {
  std::optional<AceTable> table;
  std::string error;      // why the text is no table, or empty
  std::size_t lines = 0;  // the lines the table took
};

// The first table of a type 1 text (the header of the newer 2.0 form is read too).
AceReading readTypeOne(std::string_view text);

// The directory (xsdir) line of the table in file `fileName`: ZAID, AWR, file, access route 0,
// file type 1, address 1, length NXS(1), record length and entries 0, kT, and "ptable" when
// the table has probability tables.
std::string xsdirLine(const AceTable& table, const std::string& fileName);

}  // namespace xslibgen::ace

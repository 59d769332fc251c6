#include "sample/SyntheticInput.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace xslibgen::sample {
namespace {

struct Nuclide {
  int z;
  const char* symbol;
  int a;       // 0 for a natural element
  double awr;  // mass in neutron masses
  int mat;     // the library's MAT (written nowhere in the compact input but its junk columns)
};

// The 42 materials of the library, in table order.
constexpr std::array<Nuclide, 42> kNuclides{{
    {3, "Li", 6, 5.9634, 325},     {5, "B", 10, 9.9269, 525},     {9, "F", 19, 18.835, 925},
    {11, "Na", 23, 22.792, 1123},  {12, "Mg", 24, 23.779, 1225},  {13, "Al", 27, 26.750, 1325},
    {15, "P", 31, 30.708, 1525},   {16, "S", 32, 31.697, 1625},   {21, "Sc", 45, 44.570, 2126},
    {22, "Ti", 46, 45.557, 2225},  {22, "Ti", 47, 46.549, 2228},  {22, "Ti", 48, 47.536, 2231},
    {23, "V", 0, 50.504, 2300},    {24, "Cr", 0, 51.549, 2400},   {24, "Cr", 52, 51.494, 2431},
    {25, "Mn", 55, 54.466, 2525},  {26, "Fe", 0, 55.367, 2600},   {26, "Fe", 54, 53.476, 2625},
    {26, "Fe", 56, 55.454, 2631},  {26, "Fe", 58, 57.436, 2637},  {27, "Co", 59, 58.426, 2725},
    {28, "Ni", 0, 58.187, 2800},   {28, "Ni", 58, 57.438, 2825},  {28, "Ni", 60, 59.416, 2831},
    {29, "Cu", 63, 62.389, 2925},  {29, "Cu", 65, 64.370, 2931},  {30, "Zn", 64, 63.380, 3025},
    {39, "Y", 89, 88.137, 3925},   {40, "Zr", 90, 89.132, 4025},  {41, "Nb", 93, 92.108, 4125},
    {45, "Rh", 103, 102.02, 4525}, {47, "Ag", 109, 107.96, 4731}, {48, "Cd", 0, 111.44, 4800},
    {49, "In", 115, 113.92, 4931}, {53, "I", 127, 125.81, 5325},  {64, "Gd", 0, 155.90, 6400},
    {79, "Au", 197, 195.27, 7925}, {90, "Th", 232, 230.04, 9040}, {92, "U", 235, 233.02, 9228},
    {92, "U", 238, 236.01, 9237},  {93, "Np", 237, 235.01, 9337}, {94, "Pu", 239, 236.99, 9437},
}};

struct Section {
  int mf;
  int mt;
  int points;  // energy points of a TAB1 section (or list size of a covariance)
};

// Line buffer of one compact line: 66 columns plus, sometimes, columns 67-80.
class LineWriter {
 public:
  LineWriter(std::FILE* out, std::mt19937& random) : out_(out), random_(random) {}

  void real(double value) { field(formatReal(value)); }
  void integer(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%11lld", value);
    field(text);
  }
  void blankField() { field("           "); }
  void text(const std::string& value) { line_.assign(value, 0, 66); }

  // Ends the line: cut at 66, or given the full 80 columns with an old tape's numbering in
  // 67-80; mostly CR LF, now and then LF alone, as a file edited on two systems would be.
  void end(int tapeMat, int mf, int mt) {
    line_.resize(66, ' ');
    const auto form = static_cast<std::uint32_t>(random_());
    if (form % 3 == 0) {
      char tail[32];
      std::snprintf(tail, sizeof tail, "%4d%2d%3d%5d", tapeMat, mf % 100, mt % 1000,
                    static_cast<int>(++tapeLine_ % 100000));
      line_ += tail;
    }
    line_ += (form >> 8) % 41 == 0 ? "\n" : "\r\n";
    buffer_ += line_;
    line_.clear();
    if (buffer_.size() >= (1u << 20)) flush();
    ++lines_;
  }

  bool flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
      failed_ = true;
    buffer_.clear();
    return !failed_;
  }

  std::size_t lines() const { return lines_; }
  bool failed() const { return failed_; }
  std::string& pending() { return buffer_; }

  // ENDF-6 real form, 11 columns: " 1.234567+5", "-1.234567-5", " 1.23456+10".
  static std::string formatReal(double value) {
    if (value == 0.0) return " 0.000000+0";
    char text[40];
    std::snprintf(text, sizeof text, "%.6e", value);  // -1.234567e+05
    std::string s = text;
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = std::atoi(s.c_str() + e + 1);
    const std::string expText = std::to_string(exponent < 0 ? -exponent : exponent);
    std::string field = (value < 0 ? "" : " ") + mantissa;
    if (expText.size() > 1) field.resize(field.size() - (expText.size() - 1));
    field += exponent < 0 ? '-' : '+';
    field += expText;
    return field;
  }

 private:
  void field(const std::string& value) { line_ += value; }

  std::FILE* out_;
  std::mt19937& random_;
  std::string line_;
  std::string buffer_;
  std::size_t lines_ = 0;
  long tapeLine_ = 0;
  bool failed_ = false;
};

// Uniform in [0, 1), from the raw generator so that every platform draws the same numbers.
double uniform(std::mt19937& random) {
  return static_cast<double>(static_cast<std::uint32_t>(random()) >> 8) * (1.0 / 16777216.0);
}

int lineCount(int values) { return (values + 5) / 6; }
int tab1Lines(int points) { return 2 + 1 + lineCount(2 * points); }

class MaterialWriter {
 public:
  MaterialWriter(LineWriter& out, std::mt19937& random, const Nuclide& nuclide, int row, int points)
      : out_(out), random_(random), n_(nuclide), row_(row), points_(points) {}

  double za() const { return 1000.0 * n_.z + n_.a; }

  std::vector<Section> sections() const {
    std::vector<Section> list;
    const bool fissile = n_.z >= 90;
    if (fissile) {
      list.push_back({1, 452, 12 + row_ % 5});
      list.push_back({1, 455, 6});
    }
    list.push_back({3, 1, points_});
    list.push_back({3, 2, points_});
    // Heavier nuclides list more inelastic and threshold reactions.
    if (n_.z >= 20) {
      list.push_back({3, 4, points_ / 2});
      list.push_back({3, 16, points_ / 4});
    }
    if (n_.z >= 26 && n_.z <= 41) {
      for (int mt = 51; mt <= 55; ++mt) list.push_back({3, mt, points_ / 6});
    }
    if (fissile) list.push_back({3, 18, points_});
    list.push_back({3, 102, points_});
    if (n_.z < 30) list.push_back({3, 103, points_ / 3});
    if (row_ % 4 == 2 || fissile) {
      list.push_back({33, 1, 10 + row_ % 7});
      list.push_back({33, 102, 8 + row_ % 5});
    }
    for (Section& s : list)
      if (s.points < 2) s.points = 2;
    return list;
  }

  static int sectionLines(const Section& s) {
    if (s.mf == 33) return 1 + 1 + 1 + lineCount(s.points * (s.points + 1) / 2);
    if (s.mt == 455) return 2 + tab1Lines(s.points);  // HEAD, LIST of decay constants, TAB1
    return tab1Lines(s.points);
  }

  std::vector<std::string> textLines() const {
    char name[16];
    if (n_.a == 0)
      std::snprintf(name, sizeof name, "%3d-%-2s-Nat", n_.z, n_.symbol);
    else
      std::snprintf(name, sizeof name, "%3d-%-2s-%3d", n_.z, n_.symbol, n_.a);
    return {
        std::string(name) + " XSLIBGEN     SAMPLE-26  SYNTHETIC       DEC26 XSLIBGEN",
        "----SYNTHETIC SAMPLE DATA   MATERIAL " + std::to_string(static_cast<int>(za())),
        "-----INCIDENT NEUTRON DATA",
        "------ENDF-6 FORMAT",
        "",
        std::string(" ").append(name) + "  THIS MATERIAL IS SYNTHETIC SAMPLE DATA, NOT EVALUATED",
        " DATA. ITS NUMBERS ARE MADE UP BY THE XSLIBGEN SAMPLE GENERATOR",
        " TO EXERCISE THE LIBRARY GENERATOR. DO NOT USE FOR CALCULATIONS.",
        "",
        " SECTIONS: MF 3 CROSS SECTIONS" + std::string(n_.z >= 90 ? ", MF 1 NU-BAR" : "") +
            std::string(row_ % 4 == 2 || n_.z >= 90 ? ", MF 33 COVARIANCES" : ""),
    };
  }

  void write(Damage damage) {
    const std::vector<Section> list = sections();
    const std::vector<std::string> text = textLines();
    const int nwd = static_cast<int>(text.size());
    const int nxc = static_cast<int>(list.size()) + 1;

    // Section 451: head record and three control records.
    cont(1, 451, za(), n_.awr, -1, 0, 0, 0);
    cont(1, 451, 0.0, 0.0, 0, 0, 0, 6);
    cont(1, 451, 1.0, 2.0e7, 0, 0, 10, 7);
    cont(1, 451, 0.0, 0.0, n_.z >= 90 ? 1 : 0, 0, nwd, nxc);
    for (int k = 0; k < nwd; ++k) {
      if (damage == Damage::TruncatedText && k == 3) return;
      out_.text(text[static_cast<std::size_t>(k)]);
      endLine(1, 451);
    }
    // The directory: section 451 itself (its true line count), then each data section.
    directoryLine(1, 451, 4 + nwd + nxc);
    for (const Section& s : list) directoryLine(s.mf, s.mt, sectionLines(s));

    for (std::size_t j = 0; j < list.size(); ++j) {
      const bool last = j + 1 == list.size();
      const double headZa = damage == Damage::WrongSectionZa && j == 1 ? za() + 1.0 : za();
      writeSection(list[j], headZa, damage == Damage::TruncatedSection && last);
    }
  }

 private:
  void endLine(int mf, int mt) { out_.end(n_.mat, mf, mt); }

  // The ENDF-6 CONT record (a HEAD record when C1, C2 are ZA and AWR): two reals, four integers.
  void cont(int mf, int mt, double c1, double c2, long long l1, long long l2, long long n1,
            long long n2) {
    out_.real(c1);
    out_.real(c2);
    out_.integer(l1);
    out_.integer(l2);
    out_.integer(n1);
    out_.integer(n2);
    endLine(mf, mt);
  }

  void directoryLine(int mf, int mt, int nc) {
    out_.blankField();
    out_.blankField();
    out_.integer(mf);
    out_.integer(mt);
    out_.integer(nc);
    out_.integer(0);
    endLine(1, 451);
  }

  void values(const std::vector<double>& list, int mf, int mt) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      out_.real(list[k]);
      if (k % 6 == 5 || k + 1 == list.size()) endLine(mf, mt);
    }
  }

  void tab1(int mf, int mt, int points, double low, double high, double scale, bool truncate) {
    cont(mf, mt, 0.0, mt == 18 ? 1.93e8 : 0.0, 0, 0, 1, points);
    out_.integer(points);
    out_.integer(mf == 1 ? 2 : 5);
    endLine(mf, mt);
    // Written as they are made, six to a line: memory does not grow with the points. A
    // truncated record lacks its last 12 values, whose numbers are drawn all the same.
    const double ratio = points > 1 ? std::pow(high / low, 1.0 / (points - 1)) : 1.0;
    const std::size_t total = 2 * static_cast<std::size_t>(points);
    const std::size_t kept = !truncate ? total : total > 12 ? total - 12 : 0;
    std::size_t written = 0;
    const auto put = [&](double value) {
      if (written == kept) return;
      out_.real(value);
      if (++written % 6 == 0 || written == kept) endLine(mf, mt);
    };
    // The values' numbers are drawn before the lines' own (as when the record was made whole),
    // so that the sample stays the same: from a copy of the generator, which then moves past
    // them.
    std::mt19937 drawn = random_;
    for (int k = 0; k < points; ++k) uniform(random_);
    double energy = low;
    for (int k = 0; k < points; ++k) {
      put(energy);
      put(scale * (0.5 + uniform(drawn)) * (mf == 1 ? 1.0 : 1.0 / std::sqrt(1.0 + k)));
      energy *= ratio;
    }
  }

  void writeSection(const Section& s, double headZa, bool truncate) {
    if (s.mf == 33) {
      cont(s.mf, s.mt, headZa, n_.awr, 0, 0, 0, 1);
      cont(s.mf, s.mt, 0.0, 0.0, 0, s.mt, 0, 1);
      const int values = s.points * (s.points + 1) / 2;
      cont(s.mf, s.mt, 0.0, 0.0, 1, 5, values + s.points, s.points);
      std::vector<double> list;
      for (int k = 0; k < values; ++k) list.push_back((uniform(random_) - 0.3) * 1.0e-2);
      if (truncate) list.resize(list.size() / 2);
      this->values(list, s.mf, s.mt);
      return;
    }
    if (s.mt == 455) {
      cont(s.mf, s.mt, headZa, n_.awr, 0, 2, 0, 0);
      cont(s.mf, s.mt, 0.0, 0.0, 0, 0, 6, 0);
      values({1.3336e-2, 3.2739e-2, 1.2078e-1, 3.0278e-1, 8.4949e-1, 2.853}, s.mf, s.mt);
      tab1(s.mf, s.mt, s.points, 1.0e-5, 2.0e7, 1.6e-2, truncate);
      return;
    }
    cont(s.mf, s.mt, headZa, n_.awr, 0, s.mf == 1 ? 2 : 0, 0, 0);
    const double low =
        s.mt == 16 ? 8.0e6 : (s.mt >= 51 && s.mt <= 55 ? 1.0e5 * (s.mt - 49) : 1.0e-5);
    tab1(s.mf, s.mt, s.points, low, 2.0e7, s.mf == 1 ? 2.5 : 10.0, truncate);
  }

  LineWriter& out_;
  std::mt19937& random_;
  const Nuclide& n_;
  int row_;
  int points_;
};

}  // namespace

bool writeSyntheticInput(const SampleOptions& options, std::FILE* out) {
  std::mt19937 random(options.seed);
  LineWriter lines(out, random);
  std::vector<int> order(kNuclides.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  if (options.damage == Damage::SwappedMaterials) std::swap(order[9], order[10]);
  for (int index : order) {
    const int row = index + 1;
    Damage damage = Damage::None;
    if ((options.damage == Damage::WrongSectionZa && row == 20) ||
        (options.damage == Damage::TruncatedSection && row == 42) ||
        (options.damage == Damage::TruncatedText && row == 5))
      damage = options.damage;
    MaterialWriter material(lines, random, kNuclides[static_cast<std::size_t>(index)], row,
                            options.points);
    material.write(damage);
    if (damage == Damage::TruncatedText) break;
  }
  return lines.flush() && std::fflush(out) == 0;
}

}  // namespace xslibgen::sample

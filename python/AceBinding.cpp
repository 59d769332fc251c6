// xslibgen.Ace: a type 1 ACE table (ours or the processing code's) with its arrays as numpy
// arrays, over src/ace's reader.
#include "AceBinding.hpp"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <map>

#include "ace/AceFile.hpp"
#include "ace/TableContents.hpp"
#include "endf/SectionReadErrors.hpp"

namespace py = pybind11;

namespace xslibgen::python {
namespace {

using ace::AceTable;

// The table with what is read from it once: the ESZ arrays and the reactions.
struct Ace {
  // The table as the reader returned it, with its indices still 1-based where the format has them
  // so. The properties convert from it on each call instead of keeping a numpy copy.
  AceTable table;
  // Derived from the table when it is read. Nothing refreshes it afterwards, so a change to the
  // table would leave it out of step.
  std::vector<ace::TableReaction> reactions;
  // From an MT to its place in reactions. It holds an index and not a pointer, so it stays right
  // when the struct is moved or copied into Python's object.
  std::map<int, std::size_t> byMt;
};

// Copies a container into a new one-dimensional numpy array. The element type is named by the
// caller and the container's type is deduced. Since Python gets a copy, writing into the array
// does not change the table.
template <class T, class Container>
py::array_t<T> array(const Container& values) {
  // The size is cast because numpy's lengths are signed. An empty container gives an array of
  // length 0, and the loop then does nothing.
  py::array_t<T> a(static_cast<py::ssize_t>(values.size()));
  for (std::size_t k = 0; k < values.size(); ++k) a.mutable_at(k) = static_cast<T>(values[k]);
  return a;
}

// In MeV per kelvin, to match the table's kT in MeV: a kT of 2.53e-8 MeV divided by this gives
// about 293.6 K.
constexpr double kBoltzmannMeVPerKelvin = 8.617333262e-11;

// The names of the JXS blocks, for block().
const std::map<std::string, int>& blockSlots() {
  // Built at the first call and kept after that. The numbers are the 1-based JXS positions, so
  // users of the map take 1 off before they index the array.
  static const std::map<std::string, int> slots = {
      {"ESZ", 1},   {"NU", 2},    {"MTR", 3},   {"LQR", 4},   {"TYR", 5},   {"LSIG", 6},
      {"SIG", 7},   {"LAND", 8},  {"AND", 9},   {"LDLW", 10}, {"DLW", 11},  {"GPD", 12},
      {"MTRP", 13}, {"LSIGP", 14}, {"SIGP", 15}, {"LANDP", 16}, {"ANDP", 17}, {"LDLWP", 18},
      {"DLWP", 19}, {"YP", 20},   {"FIS", 21},  {"UNR", 23},  {"DNU", 24},  {"BDD", 25},
      {"DNEDL", 26}, {"DNED", 27}};
  return slots;
}

// The words of the block at JXS(slot), up to the next block that starts after it.
py::array_t<double> blockWords(const Ace& a, const std::string& name) {
  // The name must match exactly, capitals included. Looking it up before the table is touched
  // keeps an unknown name (KeyError) apart from a block the table lacks (an empty array).
  const auto found = blockSlots().find(name);
  if (found == blockSlots().end()) throw py::key_error(name);
  const AceTable& t = a.table;
  // From the 1-based slot to the array's index: UNR has slot 23 and so reads jxs[22]. The locator
  // found there is itself a 1-based position in XSS.
  const std::int64_t start = t.jxs[static_cast<std::size_t>(found->second - 1)];
  if (start <= 0) return py::array_t<double>(0);
  // The end is 1-based and exclusive, so it begins one past the last word. A block with no other
  // locator after it therefore runs to the end of XSS.
  std::int64_t end = static_cast<std::int64_t>(t.xss.size()) + 1;
  // Locators need not rise with their slot, so the smallest one above the start is searched for.
  // With a start of 101 and other locators at 301 and 251, the end becomes 251 and the block has
  // 150 words. JXS(21) and JXS(22), at k 20 and 21, are passed over, so neither cuts a block
  // short.
  for (std::size_t k = 0; k < t.jxs.size(); ++k)
    if (k != 20 && k != 21 && t.jxs[k] > start && t.jxs[k] < end) end = t.jxs[k];
  std::vector<double> words(t.xss.begin() + start - 1, t.xss.begin() + end - 1);
  return array<double>(words);
}

}  // namespace

// Registers the class on the module being built. The bindings throw DataUnsound for bad data and
// rely on the translator that module.cpp registers to make it a ValueError.
void defineAce(py::module_& m) {
  py::class_<Ace>(m, "Ace",
                  "A continuous-energy neutron table in the ACE format (type 1, ASCII), as\n"
                  "xslibgen-ace or the processing code writes it: the first table of the file.\n"
                  "Energies are in MeV, cross sections in barns, as the table holds them.")
      .def(py::init([](const py::object& path) {
             // os.fsencode takes str, bytes or os.PathLike and gives the bytes the system uses for
             // the name, whatever the encoding of Python's strings.
             const std::string bytes =
                 py::module_::import("os").attr("fsencode")(path).cast<std::string>();
             // A C string ends at its first NUL, so such a path would name a different, shorter
             // file when opened.
             if (bytes.find('\0') != std::string::npos)
               throw DataUnsound{"embedded null byte in the path"};
             Ace a;
             // The order matters: the reactions are worked out from the table, and the index from
             // the reactions. An exception from the reader leaves the constructor, so no
             // half-filled object reaches Python.
             a.table = ace::readTypeOneFile(bytes);
             a.reactions = ace::tableReactions(a.table);
             // Should an MT occur twice, the later one replaces the earlier in the index, while
             // mts still lists both.
             for (std::size_t k = 0; k < a.reactions.size(); ++k) a.byMt[a.reactions[k].mt] = k;
             return a;
           }),
           py::arg("path"),
           "Reads the table. OSError when the file cannot be read; ValueError 'FILE:LINE:\n"
           "reason' when it holds no type 1 table.")
      .def_property_readonly("zaid", [](const Ace& a) { return a.table.zaid; }, "92235.80c")
      .def_property_readonly("awr", [](const Ace& a) { return a.table.awr; },
                             "The atomic weight ratio.")
      .def_property_readonly("kT", [](const Ace& a) { return a.table.kT; }, "kT in MeV.")
      .def_property_readonly(
          "temperature", [](const Ace& a) { return a.table.kT / kBoltzmannMeVPerKelvin; },
          "The temperature in kelvin (kT / k).")
      .def_property_readonly("date", [](const Ace& a) { return a.table.date; })
      .def_property_readonly("comment", [](const Ace& a) { return a.table.comment; })
      .def_property_readonly("mat_label", [](const Ace& a) { return a.table.matLabel; },
                             "'mat9228'")
      .def_property_readonly("nxs", [](const Ace& a) { return array<std::int32_t>(a.table.nxs); },
                             "NXS(1..16) as an int32 array (nxs[0] is NXS(1)).")
      .def_property_readonly("jxs", [](const Ace& a) { return array<std::int32_t>(a.table.jxs); },
                             "JXS(1..32) as an int32 array (jxs[0] is JXS(1)).")
      .def_property_readonly("xss", [](const Ace& a) { return array<double>(a.table.xss); },
                             "Every word of XSS (xss[0] is XSS(1)).")
      .def_property_readonly("energy", [](const Ace& a) { return array<double>(ace::eszArray(a.table, 0)); },
                             "The energy grid of ESZ (MeV).")
      .def_property_readonly("total", [](const Ace& a) { return array<double>(ace::eszArray(a.table, 1)); })
      .def_property_readonly("absorption", [](const Ace& a) { return array<double>(ace::eszArray(a.table, 2)); },
                             "The disappearance cross section of ESZ (no fission in it).")
      .def_property_readonly("elastic", [](const Ace& a) { return array<double>(ace::eszArray(a.table, 3)); })
      .def_property_readonly("heating", [](const Ace& a) { return array<double>(ace::eszArray(a.table, 4)); },
                             "The heating numbers of ESZ (MeV per collision).")
      .def_property_readonly(
          "mts",
          [](const Ace& a) {
            std::vector<int> mts;
            for (const auto& r : a.reactions) mts.push_back(r.mt);
            return array<std::int32_t>(mts);
          },
          "The MT of every reaction of MTR, in its order.")
      .def(
          "q_value", [](const Ace& a, int mt) {
            const auto found = a.byMt.find(mt);
            // py::key_error carries text, so the KeyError's argument here is the string '102' and
            // not the number.
            if (found == a.byMt.end()) throw py::key_error(std::to_string(mt));
            return a.reactions[found->second].q;
          },
          py::arg("mt"), "LQR of the reaction (MeV). KeyError when MTR has no such MT.")
      .def(
          "tyr", [](const Ace& a, int mt) {
            const auto found = a.byMt.find(mt);
            if (found == a.byMt.end()) throw py::key_error(std::to_string(mt));
            return a.reactions[found->second].tyr;
          },
          py::arg("mt"),
          "TYR of the reaction: the neutrons it emits, negative in the centre of mass, 19\n"
          "fission, 0 none, beyond 100 a yield table in DLW. KeyError when MTR has no such MT.")
      .def(
          "threshold_index", [](const Ace& a, int mt) {
            const auto found = a.byMt.find(mt);
            if (found == a.byMt.end()) throw py::key_error(std::to_string(mt));
            // firstIndex counts from 1 as the format does: a reaction that starts at the first
            // energy has 1 there and gives 0 here.
            return a.reactions[found->second].firstIndex - 1;
          },
          py::arg("mt"), "The 0-based index on the grid of the reaction's first value (IE - 1).")
      .def(
          "cross_section",
          [](const Ace& a, int mt) {
            // MT 1 and 2 are answered from the ESZ columns before the index is looked at, so they
            // work whether or not MTR lists them. Columns 1 and 3 are the ones that total and
            // elastic return.
            if (mt == 1) return array<double>(ace::eszArray(a.table, 1));
            if (mt == 2) return array<double>(ace::eszArray(a.table, 3));
            const auto found = a.byMt.find(mt);
            if (found == a.byMt.end()) throw py::key_error(std::to_string(mt));
            // Nothing is padded here: the zeros below the threshold have to be in the reaction's
            // array already.
            return array<double>(a.reactions[found->second].crossSection);
          },
          py::arg("mt"),
          "The cross section on the whole grid (zero below its threshold): MT 1 and 2 from\n"
          "ESZ, the others from SIG. KeyError when the table has no such MT.")
      .def("block", &blockWords, py::arg("name"),
           "The words of a block by its name ('NU', 'MTR', 'SIG', 'LAND', 'DLW', 'UNR',\n"
           "'DNU', ...) from its JXS locator to the next block; empty when the table has none.\n"
           "KeyError for a name that is no block.")
      .def("check", [](const Ace& a) { return ace::layoutProblems(a.table); },
           "What is wrong with the table's layout (NXS and JXS against the blocks), one\n"
           "message a fault; an empty list for a sound table.")
      .def("__repr__", [](const Ace& a) {
        // The counts are NXS(3) and NXS(4) as the table states them, not the sizes of the arrays
        // that were read.
        return "<xslibgen.Ace " + a.table.zaid + ": " + std::to_string(a.table.nxs[2]) +
               " energies, " + std::to_string(a.table.nxs[3]) + " reactions>";
      });
}

}  // namespace xslibgen::python

// The Python module `xslibgen`: a library read through its directory, any ENDF-6 tape, and
// their TAB1 records as numpy arrays, over the readers the companion tools use.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "AceBinding.hpp"
#include "Readers.hpp"
#include "endf/SectionReadErrors.hpp"
#include "endf/SectionReadings.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "endf/Tab1Record.hpp"

namespace py = pybind11;
using namespace xslibgen;
using namespace xslibgen::python;

namespace {

using SectionTuple = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
// The order (MAT, MF, MT) is the one that __contains__ unpacks and that the KeyErrors carry, so a
// tuple from sections can be used directly in both.
SectionTuple tupleOf(const SectionId& id) { return {id.mat, id.mf, id.mt}; }

// A path as Python gives it: str, bytes or os.PathLike.
// A path as the system takes it: one with a NUL in it would name a shorter one, so it is a
// ValueError, as Python's open() makes it.
std::string pathOf(const py::object& path) {
  // A str is encoded by the file system's encoding and bytes pass unchanged. An object that is no
  // path raises Python's own TypeError, which travels on as it is.
  py::object text = py::module_::import("os").attr("fsencode")(path);
  std::string bytes = text.cast<std::string>();
  // The message shows the path by its repr, in which the NUL is visible as \x00 and does not end
  // the text early.
  if (bytes.find('\0') != std::string::npos)
    throw DataUnsound{"embedded null byte in the path " +
                      py::repr(py::module_::import("os").attr("fspath")(path)).cast<std::string>()};
  return bytes;
}

// Text of the library as str: ENDF-6 text of that age is ASCII or Latin-1, and Latin-1 takes
// every byte.
py::str latin1(const std::string& text) {
  // The null third argument asks for strict decoding, which has nothing to reject here as each
  // byte value is a Latin-1 character.
  PyObject* decoded =
      PyUnicode_DecodeLatin1(text.data(), static_cast<Py_ssize_t>(text.size()), nullptr);
  // A null result means that Python itself failed, for instance for want of memory, and has set
  // its error. error_already_set picks that error up.
  if (decoded == nullptr) throw py::error_already_set();
  // The decoder returns a new reference, so it is stolen. Borrowing it would add a second one that
  // nobody releases.
  return py::reinterpret_steal<py::str>(decoded);
}

// pybind11 calls this with an exception that left a binding. Types not caught here escape from the
// rethrow, and pybind11 then offers them to its other translators.
void translateErrors(std::exception_ptr raised) {
  try {
    // An exception_ptr does not show its type, so it is thrown again to let the catch clauses sort
    // it.
    if (raised) std::rethrow_exception(raised);
  } catch (const FileRefused& refused) {
    // OSError(errno, strerror, filename) is made the subclass the errno names
    // (FileNotFoundError, PermissionError, IsADirectoryError, ...).
    const py::object error =
        py::module_::import("builtins")
            .attr("OSError")(refused.error, std::strerror(refused.error), refused.file);
    // The type is read from the object just made, because calling OSError with an errno can return
    // a subclass: ENOENT gives a FileNotFoundError, and that is the type set.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
  } catch (const SectionMissing& missing) {
    const py::tuple key =
        py::make_tuple(missing.section.mat, missing.section.mf, missing.section.mt);
    // PyErr_SetObject spreads a tuple over the exception's arguments. Wrapping the key in a tuple
    // of one keeps it whole, so args[0] is (9228, 3, 102) and not just 9228.
    PyErr_SetObject(PyExc_KeyError, py::make_tuple(key).ptr());
  } catch (const DataUnsound& unsound) {
    PyErr_SetString(PyExc_ValueError, unsound.message.c_str());
  }
}

// A TAB1 record as Python sees it; the arrays are views of the record, kept alive by it.
struct Tab1 {
  // The numpy views point into this record's vectors, so it must not be resized or replaced once
  // Python has the object.
  Tab1Record record;
};

// Passing an owner makes numpy use the vector's memory without copying it. The array holds a
// reference to the owner, so the record outlives the Python variable it came from for as long as a
// view exists.
py::array_t<double> view(const std::vector<double>& values, const py::object& owner) {
  py::array_t<double> array(static_cast<py::ssize_t>(values.size()), values.data(), owner);
  // An array made over foreign memory starts out writable. Clearing the flag stops Python code
  // from altering the record through the view.
  py::detail::array_proxy(array.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
  return array;
}

// One field of every interpolation range (NBT or INT), as a new int32 array.
py::array_t<std::int32_t> rangeColumn(const Tab1& t, std::int32_t InterpolationRange::*field) {
  // The fields of one range lie together in its struct, so a column is gathered into an array of
  // its own. That array is a copy and may be written to, unlike the views.
  py::array_t<std::int32_t> a(static_cast<py::ssize_t>(t.record.ranges.size()));
  for (std::size_t k = 0; k < t.record.ranges.size(); ++k)
    a.mutable_at(k) = t.record.ranges[k].*field;
  return a;
}

// Takes one of two paths: a Python number gives a Python float, and whatever else numpy can turn
// into doubles gives an array.
py::object evaluate(const Tab1& table, const py::object& energy) {
  // A numpy float64 counts as a Python float and takes this path. A numpy float32 does not, and
  // comes back as an array without dimensions.
  if (py::isinstance<py::float_>(energy) || py::isinstance<py::int_>(energy))
    return py::float_(tab1Value(table.record, energy.cast<double>()));
  // The flags ask for contiguous doubles in C order. Lists, integer arrays and strided slices are
  // converted to a temporary first, which is what makes the plain pointer below valid for the
  // whole input.
  const auto in = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(energy);
  // ensure() clears Python's error and returns an empty handle when the conversion fails, so the
  // error has to be raised here.
  if (!in) throw py::type_error("energies must be a float or an array of numbers");
  // The result copies the input's shape, while the evaluation runs over the flat data: an input of
  // 2 by 3 is six values in a row and comes back as 2 by 3.
  py::array_t<double> out(std::vector<py::ssize_t>(in.shape(), in.shape() + in.ndim()));
  const double* x = in.data();
  double* y = out.mutable_data();
  {
    // Other Python threads may run during the evaluation, which touches plain memory and no Python
    // object. The pointers were taken before this, and the block closes before the return because
    // handing out the array needs the lock again.
    py::gil_scoped_release released;
    tab1Values(table.record, x, y, static_cast<std::size_t>(in.size()));
  }
  return out;
}

// What Library and Tape both offer: the sections, a section's lines, an MF 3 cross section.
template <class Reader>
void defineSectionAccess(py::class_<Reader>& reader, const char* sectionsDoc,
                         const char* sectionDoc, const char* crossSectionDoc) {
  // Each lambda takes the Reader type itself, so calls reach the section, crossSection and
  // pointwise that Library and Tape define, not those of their base classes.
  reader
      .def(
          "sections",
          [](const Reader& r) {
            std::vector<SectionTuple> sections;
            for (const SectionId& s : r.sections()) sections.push_back(tupleOf(s));
            return sections;
          },
          sectionsDoc)
      .def("__contains__",
           [](const Reader& r, const SectionTuple& s) {
             // There are two overloads of the in operator: this one takes a tuple of three
             // integers, the next a single MAT. pybind11 goes on to the second when the argument
             // does not convert to a tuple.
             return r.contains({std::get<0>(s), std::get<1>(s), std::get<2>(s)});
           })
      .def("__contains__",
           [](Reader& r, std::int32_t mat) {
             const auto& materials = r.materials();
             return std::any_of(materials.begin(), materials.end(),
                                [mat](const MaterialInfo& m) { return m.mat == mat; });
           })
      .def(
          "__getitem__",
          [](Reader& r, std::int32_t mat) {
            // The first material with this MAT wins. It is returned by value, so the Python object
            // does not depend on the reader staying alive.
            for (const MaterialInfo& m : r.materials())
              if (m.mat == mat) return m;
            // The error is set by hand so that the KeyError carries the integer; py::key_error
            // would carry text.
            PyErr_SetObject(PyExc_KeyError, py::make_tuple(mat).ptr());
            throw py::error_already_set();
          },
          py::arg("mat"), "The material MAT. KeyError(mat) when there is none.")
      .def(
          "section",
          [](Reader& r, std::int32_t mat, std::int32_t mf, std::int32_t mt,
             std::optional<double> temperature) {
            return r.section({mat, mf, mt}, temperature);
          },
          py::arg("mat"), py::arg("mf"), py::arg("mt"), py::arg("temperature") = py::none(),
          sectionDoc)
      .def(
          "cross_section",
          [](Reader& r, std::int32_t mat, std::int32_t mt, std::optional<double> temperature) {
            // The record is moved into a Tab1 under a shared_ptr, the holder that the class is
            // registered with.
            return std::make_shared<Tab1>(Tab1{r.crossSection(mat, mt, temperature)});
          },
          py::arg("mat"), py::arg("mt"), py::arg("temperature") = py::none(), crossSectionDoc)
      .def(
          "pointwise",
          [](Reader& r, std::int32_t mat, std::int32_t mt, double tolerance,
             std::optional<double> errmax, std::optional<double> errint,
             std::optional<double> temperature, std::optional<double> broadenTo) {
            // Both bounds are inclusive. The test is written as a negated range because a NaN
            // fails both comparisons and is refused, where testing for below or above would let it
            // through.
            const auto within = [](const char* name, double value, double low, double high) {
              if (!(value >= low && value <= high))
                throw DataUnsound{std::string(name) + " must lie between " +
                                  py::repr(py::float_(low)).cast<std::string>() + " and " +
                                  py::repr(py::float_(high)).cast<std::string>() + ", not " +
                                  py::repr(py::float_(value)).cast<std::string>()};
            };
            physics::PointwiseOptions options;
            // The tolerance is checked before errmax because it is the lower bound for it. With a
            // tolerance of 0.001, an errmax of 0.0005 is refused and 0.01 is accepted.
            within("tolerance", tolerance, 1e-6, 0.1);
            options.criteria.tolerance = tolerance;
            if (errmax) within("errmax", *errmax, tolerance, 1.0);
            if (errint) within("errint", *errint, 1e-12, 1.0);
            // Zero stands for a value that was not given. It cannot be confused with one the user
            // chose, since the checks above keep errmax at 1e-6 or more and errint at 1e-12 or
            // more.
            options.criteria.errmax = errmax.value_or(0.0);
            options.criteria.errint = errint.value_or(0.0);
            // Python's None arrives as an empty optional and is passed on as such, which leaves
            // the choice of temperature to the reader. A number is checked before the costly work
            // starts.
            if (temperature)
              if (const auto problem = physics::temperatureProblem(*temperature))
                throw DataUnsound{*problem};
            // A NaN fails the comparison with 0, and infinity is caught by isfinite.
            if (broadenTo && !(*broadenTo > 0 && std::isfinite(*broadenTo)))
              throw DataUnsound{"broaden_to must be an energy above 0 eV, not " +
                                py::repr(py::float_(*broadenTo)).cast<std::string>()};
            // Ctrl-C: Python's handler only sets a flag; it is looked at between intervals.
            options.interrupted = [] { return PyErr_CheckSignals() != 0; };
            // The interpreter lock stays held throughout, as PyErr_CheckSignals needs it, so other
            // Python threads wait while the cross sections are made.
            try {
              // The inner braces fill a Temperature in the order of its fields: the kelvin asked
              // for, then the limit of the broadening.
              return std::make_shared<Tab1>(
                  Tab1{r.pointwise(mat, mt, options, {temperature, broadenTo})});
            } catch (const Interrupted&) {
              // Interrupted carries nothing itself. The signal handler has already set Python's
              // error, normally KeyboardInterrupt, and error_already_set takes that one up, so no
              // Python call that could replace it may come in between.
              throw py::error_already_set();
            }
          },
          py::arg("mat"), py::arg("mt"), py::arg("tolerance") = 1e-3,
          py::arg("errmax") = py::none(), py::arg("errint") = py::none(),
          py::arg("temperature") = py::none(), py::arg("broaden_to") = py::none(),
          "The cross section MF 3 / mt at 0 K as a lin-lin Tab1: for MT 1, 2, 18 and 102 what\n"
          "the resonance parameters of section 2/151 give, added to MF 3; every law made\n"
          "lin-lin. Points are added until linear interpolation at the middle of every\n"
          "interval is within the relative tolerance (1e-6 to 0.1), or within errmax (default\n"
          "10 tolerances) where the interval's share of the resonance integral is under errint\n"
          "barns (default tolerance / 20000). The reactions of a material are made together on\n"
          "one grid, kept for one material and temperature at a time. cross_section() stays MF 3 as\n"
          "written.\n\n"
          "At a temperature (K, 0 to 1e5) above the tape's own (TEMP of section 451; the\n"
          "default, None, is that one) the reactions are Doppler broadened from it by the\n"
          "free-gas kernel up to broaden_to (eV; by default the top of the resolved range, else\n"
          "the start of the unresolved range, else the lower of 6.5 MeV and the first\n"
          "threshold), thinned and checked to the same criteria; above it they stay as read. A\n"
          "temperature below the tape's is a ValueError. Of a material a tape holds at several\n"
          "temperatures, the copy at the temperature asked for, or the hottest below it, is\n"
          "the one made from.");
}

}  // namespace

// Tab1, Section, Material and Problem are registered before the readers that return them, because
// pybind11 writes each signature into the docstring when the method is defined, and a type not yet
// registered would appear there by its C++ name.
PYBIND11_MODULE(xslibgen, m) {
  // numpy at import, not at the first array: in an interpreter other than the one the module
  // was built for, the user learns at once which that was.
  try {
    py::module_::import("numpy");
  } catch (py::error_already_set& missing) {
    // sys.executable names the interpreter that is running, which the message sets beside the one
    // the module was built for.
    const std::string executable = py::module_::import("sys").attr("executable").cast<std::string>();
    throw py::import_error("xslibgen needs numpy, which " + executable + " cannot import (" +
                           missing.what() + "); the module was built for " XSLIBGEN_BUILT_FOR);
  }
  m.doc() =
      "Cross sections of an xslibgen library, or of any ENDF-6 tape, as numpy arrays.\n\n"
      "Library(library, directory) reads a library written by xslibgen through its directory\n"
      "file: opening reads the directory only, and each section is then reached with a seek.\n"
      "Tape(path) reads any ENDF-6 tape once and holds it by section. Both give materials,\n"
      "sections as lines of text, and MF 3 cross sections as Tab1 records, which evaluate\n"
      "themselves at energies by their interpolation laws.";
  m.attr("__version__") = XSLIBGEN_VERSION;
  // This also covers what the Ace bindings throw. pybind11 asks the translator registered last
  // first, and its built-in ones remain for the standard C++ exceptions.
  py::register_exception_translator(translateErrors);
  defineAce(m);

  // The holder is a shared_ptr because cross_section and pointwise return one. energy and values
  // take self as a Python object, since the views need that object as their owner, while the other
  // properties need just the record.
  py::class_<Tab1, std::shared_ptr<Tab1>>(m, "Tab1",
                                          "A TAB1 record: points (energy, value) in ranges of "
                                          "interpolation laws 1-5.")
      .def_property_readonly(
          "energy", [](py::object self) { return view(self.cast<Tab1&>().record.x, self); },
          "The energies (eV), a read-only float64 array.")
      .def_property_readonly(
          "values", [](py::object self) { return view(self.cast<Tab1&>().record.y, self); },
          "The values at the energies (b for a cross section), a read-only float64 array.")
      .def_property_readonly(
          "nbt", [](const Tab1& t) { return rangeColumn(t, &InterpolationRange::nbt); },
          "The last point (1-based) of each interpolation range, an int32 array.")
      .def_property_readonly(
          "law", [](const Tab1& t) { return rangeColumn(t, &InterpolationRange::law); },
          "The interpolation law INT of each range (1 histogram, 2 lin-lin, 3 lin-log, 4 log-lin, "
          "5 log-log), an int32 array.")
      .def_property_readonly(
          "qm", [](const Tab1& t) { return t.record.c1; },
          "C1 of the record: QM, the mass-difference Q value (eV) in MF 3.")
      .def_property_readonly(
          "qi", [](const Tab1& t) { return t.record.c2; },
          "C2 of the record: QI, the reaction Q value (eV) in MF 3.")
      .def_property_readonly(
          "lr", [](const Tab1& t) { return t.record.l2; },
          "L2 of the record: LR, the complex breakup flag in MF 3.")
      .def("__len__", [](const Tab1& t) { return t.record.x.size(); })
      .def("__call__", &evaluate, py::arg("energy"),
           "The value at an energy (eV) by the interpolation laws: a float for a float, an array "
           "of the same shape for an array. 0 outside the tabulated range; at an energy given "
           "twice (a step) the value of the upper side.")
      .def("__repr__", [](const Tab1& t) {
        // The range is added for a record with points, as front() and back() are undefined on an
        // empty vector.
        std::string text = "<xslibgen.Tab1 of " + std::to_string(t.record.x.size()) + " points";
        if (!t.record.x.empty())
          text += " from " + py::repr(py::float_(t.record.x.front())).cast<std::string>() + " to " +
                  py::repr(py::float_(t.record.x.back())).cast<std::string>() + " eV";
        return text + ">";
      });

  py::class_<SectionText>(m, "Section", "One section: its lines as the file has them.")
      .def_property_readonly("mat", [](const SectionText& s) { return s.section.mat; })
      .def_property_readonly("mf", [](const SectionText& s) { return s.section.mf; })
      .def_property_readonly("mt", [](const SectionText& s) { return s.section.mt; })
      .def_property_readonly(
          "line", [](const SectionText& s) { return s.line; },
          "The 1-based line of the file at which the section starts.")
      .def_property_readonly(
          "lines",
          [](const SectionText& s) {
            // The list is built anew at each access, so changing it leaves the section as it was.
            // The lines go through latin1 because pybind11 decodes a std::string as UTF-8, which
            // would raise an error on a lone byte such as 0xE9.
            py::list lines;
            for (const std::string& line : s.lines) lines.append(latin1(line));
            return lines;
          },
          "The section's lines, its section end line included, without line ends.")
      .def("__repr__", [](const SectionText& s) {
        return "<xslibgen.Section MAT " + std::to_string(s.section.mat) + " MF " +
               std::to_string(s.section.mf) + " MT " + std::to_string(s.section.mt) + " at line " +
               std::to_string(s.line) + ", " + std::to_string(s.lines.size()) + " lines>";
      });

  py::class_<MaterialInfo>(m, "Material", "One material: its numbers and its sections.")
      .def_property_readonly("mat", [](const MaterialInfo& x) { return x.mat; })
      .def_property_readonly(
          "za", [](const MaterialInfo& x) { return x.za; },
          "ZA = 1000 Z + A of the head record of its first section.")
      .def_property_readonly(
          "awr", [](const MaterialInfo& x) { return x.awr; }, "AWR: its mass in neutron masses.")
      .def_property_readonly(
          "name", [](const MaterialInfo& x) { return latin1(x.name); },
          "ZSYMAM as section 451 gives it (\"92-U -235\"), or \"\".")
      .def_property_readonly(
          "lrp", [](const MaterialInfo& x) { return x.lrp; },
          "LRP of section 451: -1 no resonance parameters, 0 none but the radius, 1 resonance\n"
          "parameters given, 2 a pointwise tape's MF 3 holds them already.")
      .def_property_readonly(
          "lfi", [](const MaterialInfo& x) { return x.lfi; },
          "LFI of section 451: 1 when the material fissions, else 0.")
      .def_property_readonly(
          "nsub", [](const MaterialInfo& x) { return x.nsub; },
          "NSUB of section 451: the sublibrary, 10 for incident neutrons.")
      .def_property_readonly(
          "temperature", [](const MaterialInfo& x) { return x.temperature; },
          "TEMP of section 451 (K): the temperature its data are at, 0 for an evaluation. A\n"
          "pointwise tape holds a material once for each temperature, each a Material.")
      .def_property_readonly(
          "text",
          [](const MaterialInfo& x) {
            // Decoded line by line for the same reason as the lines of a Section.
            py::list lines;
            for (const std::string& line : x.text) lines.append(latin1(line));
            return lines;
          },
          "The NWD descriptive lines of section 451 (columns 1-66, trailing blanks dropped).")
      .def_property_readonly(
          "sections",
          [](const MaterialInfo& x) {
            // Turned into plain tuples, since SectionId is not registered as a Python class here.
            std::vector<SectionTuple> sections;
            for (const SectionId& s : x.sections) sections.push_back(tupleOf(s));
            return sections;
          },
          "Its sections as (mat, mf, mt) tuples, in the order of the file.")
      .def("__repr__", [](const MaterialInfo& x) {
        return "<xslibgen.Material MAT " + std::to_string(x.mat) + " ZA " + std::to_string(x.za) +
               " " + x.name + ">";
      });

  py::class_<Problem>(m, "Problem", "A problem found in a file.")
      .def_property_readonly("file", [](const Problem& p) { return p.file; })
      .def_property_readonly(
          "line", [](const Problem& p) { return p.line; }, "The (first) line it concerns.")
      .def_property_readonly(
          "last_line", [](const Problem& p) { return p.lastLine; },
          "The last line of a fault that runs over several lines.")
      .def_property_readonly("message", [](const Problem& p) { return latin1(p.message); })
      .def("__str__",
           [](const Problem& p) {
             // A fault on one line reads as 12 and one that runs over several as 12-15. The range
             // is left out when the last line is not beyond the first.
             std::string lines = std::to_string(p.line);
             if (p.lastLine > p.line) lines += "-" + std::to_string(p.lastLine);
             return latin1(p.file + ":" + lines + ": " + p.message);
           })
      .def("__repr__", [](const Problem& p) {
        return "<xslibgen.Problem " + p.file + ":" + std::to_string(p.line) + ": " + p.message +
               ">";
      });

  // The class object is kept in a variable so that defineSectionAccess can add the shared methods
  // to it after the ones that Library has alone.
  py::class_<Library> library(
      m, "Library",
      "A library written by xslibgen and its directory file. Opening reads the directory only;\n"
      "each section is then reached with a seek.");
  library
      .def(py::init([](const py::object& libraryPath, const py::object& directoryPath) {
             // Both arguments pass through pathOf, so a NUL in either is a ValueError before a
             // file is opened. The unique_ptr is pybind11's default holder and takes over the
             // reader.
             return std::make_unique<Library>(pathOf(libraryPath), pathOf(directoryPath));
           }),
           py::arg("library"), py::arg("directory"),
           "Opens the library (XSLIBGEN.DAT) and reads its directory file (XSLIBGEN.DIR).")
      .def_property_readonly("materials", &Library::materials, "The materials, in library order.")
      .def("check", &Library::check, py::arg("structure") = false,
           "The problems xslibgen-check finds in the library and its directory (an empty list\n"
           "for a sound library), each with file, line and message: the structure, and the\n"
           "records inside every section by the ENDF-6 layout of its MF and MT. structure=True\n"
           "checks the structure alone (xslibgen-check --structure).")
      .def("__repr__", [](const Library& l) {
        return "<xslibgen.Library " + l.libraryPath() + ", " + l.directoryPath() + ": " +
               std::to_string(l.sections().size()) + " sections>";
      });
  // For a library the temperature is a condition and not a choice: it is compared with the one the
  // material is held at, and a mismatch is a KeyError.
  defineSectionAccess(
      library, "Every section the directory lists, as (mat, mf, mt) tuples in library order.",
      "The section's lines. KeyError((mat, mf, mt)) when the directory does not list it (or\n"
      "the material is not at the temperature given); ValueError 'FILE:LINE: reason' when the\n"
      "library does not hold it there.",
      "The TAB1 record of section MF 3 / mt, as written. KeyError((mat, 3, mt)) when it is "
      "not listed (or the material is not at the temperature given); ValueError when it does "
      "not read.");

  py::class_<Tape> tape(
      m, "Tape",
      "Any ENDF-6 tape: one or many materials, with or without sequence numbers, LF or CR LF.\n"
      "Read once and held in memory by section.");
  // The materials property lists copies(), so a MAT can occur in it several times. Indexing the
  // tape by MAT and the in operator go through materials() instead.
  tape.def(py::init([](const py::object& path) { return std::make_unique<Tape>(pathOf(path)); }),
           py::arg("path"),
           "Reads the tape. ValueError when no ENDF-6 material can be read in it; what is out\n"
           "of place on it is in .problems.")
      .def_property_readonly("materials", &Tape::copies,
                             "The materials, in tape order: a material the tape holds at several\n"
                             "temperatures (a pointwise tape) once for each, with its\n"
                             "temperature.")
      .def_property_readonly("problems", &Tape::problems,
                             "What is out of place on the tape (its structure) and the faults of\n"
                             "the records inside its sections, in the order of their lines: what\n"
                             "xslibgen-check reports of the tape.")
      .def("__repr__", [](const Tape& t) {
        // Counts materials(), not the copies() that the materials property lists.
        return "<xslibgen.Tape " + t.path() + ": " + std::to_string(t.materials().size()) +
               " materials, " + std::to_string(t.sections().size()) + " sections>";
      });
  // Here the temperature selects among the copies of a material, and the same methods serve both
  // readers because each accepts an optional one.
  defineSectionAccess(
      tape, "Every section, as (mat, mf, mt) tuples in tape order.",
      "The section's lines, of the material's copy at temperature (K; the first without one).\n"
      "KeyError((mat, mf, mt)) when the tape has no such section.",
      "The TAB1 record of section MF 3 / mt, of the material's copy at temperature (K; the\n"
      "first without one). KeyError((mat, 3, mt)) when the tape has none; ValueError when it\n"
      "does not read.");
}

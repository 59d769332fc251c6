#pragma once
// xslibgen.Ace, the ACE tables' class of the Python module.
#include <pybind11/pybind11.h>

namespace xslibgen::python {

void defineAce(pybind11::module_& m);

}  // namespace xslibgen::python

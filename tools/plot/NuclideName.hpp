#pragma once
// A material's name as a reader writes it ("U-235", "Fe-56", "Am-242m", "Fe-nat"), from the
// ZSYMAM of its section 451 ("92-U -235", "26-Fe- 56", "95-Am-242M", "26-Fe-  0").

#include <string>
#include <string_view>

namespace xslibgen {

// Z-SY-AM read with any blanks, the symbol in its usual case, A 0 natural, a trailing M (or
// M1, M2) metastable; a ZSYMAM of another shape is given back as it is.
std::string nuclideName(std::string_view zsymam);

}  // namespace xslibgen

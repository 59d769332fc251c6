#pragma once
// The names of the reactions a picture's legend gives, by MT.

#include <cstdint>
#include <string>

namespace xslibgen {

// "total", "elastic", "inelastic", "(n,2n)", "(n,3n)", "fission", "(n,γ)", "(n,p)", "(n,d)",
// "(n,t)", "(n,³He)", "(n,α)" for MT 1, 2, 4, 16, 17, 18 and 102-107; "MT n" for any other.
std::string reactionName(std::int32_t mt);

}  // namespace xslibgen

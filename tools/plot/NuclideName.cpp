/*
 * Cuts a ZSYMAM at its first two dashes, checks the three parts and joins symbol and mass again.
 * The name is built only once every check has passed; until then any doubt returns the input,
 * stripped of its outer blanks.
 */
#include "plot/NuclideName.hpp"

#include <cctype>

namespace xslibgen {
namespace {

// std::isdigit is undefined for a negative char, hence the cast.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The text between dashes without its blanks.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // substr at npos would throw, so blank text leaves here.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string nuclideName(std::string_view zsymam) {
  const std::string fallback(trimmed(zsymam));
  const std::size_t first = zsymam.find('-');
  const std::size_t second = first == std::string_view::npos ? first : zsymam.find('-', first + 1);
  if (second == std::string_view::npos) return fallback;
  const std::string_view z = trimmed(zsymam.substr(0, first));
  const std::string_view symbol = trimmed(zsymam.substr(first + 1, second - first - 1));
  const std::string_view am = trimmed(zsymam.substr(second + 1));
  std::size_t digits = 0;
  while (digits < am.size() && isDigit(am[digits])) ++digits;
  // "242M" splits into "242" and "M"; a blank between them stays in the state and fails its check.
  const std::string_view mass = am.substr(0, digits), state = am.substr(digits);
  const bool zRead = !z.empty() && z.find_first_not_of("0123456789") == std::string_view::npos;
  bool symbolRead = !symbol.empty() && symbol.size() <= 3;
  for (const char c : symbol) symbolRead = symbolRead && isLetter(c);
  const bool stateRead =
      state.empty() || ((state[0] == 'M' || state[0] == 'm') &&
                        (state.size() == 1 || (state.size() == 2 && isDigit(state[1]))));
  if (!zRead || !symbolRead || mass.empty() || !stateRead) return fallback;

  std::string name(1, static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0]))));
  for (const char c : symbol.substr(1))
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t leadingZeros = mass.find_first_not_of('0');
  // A mass of zeros only, such as "0" or "000", returns here, before a state is looked at.
  if (leadingZeros == std::string_view::npos) return name + "-nat";
  name += "-" + std::string(mass.substr(leadingZeros));
  // The letter becomes a small m and a digit after it stays: "242M1" ends as "242m1".
  if (!state.empty()) name += "m" + std::string(state.substr(1));
  return name;
}

}  // namespace xslibgen

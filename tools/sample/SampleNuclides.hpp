#pragma once
// The 42 materials of the library as the sample makes them: element, mass number, mass and the
// library's MAT.

#include <array>

namespace xslibgen::sample {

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

}  // namespace xslibgen::sample

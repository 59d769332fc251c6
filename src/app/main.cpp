/*
 * Hands the arguments to GeneratorMain, which does not return here.
 */
#include "app/GeneratorMain.hpp"

int main(int argc, char** argv) { xslibgen::GeneratorMain(argc, argv); }

/*
 * Passes the arguments after the program's name to the command line and returns its exit status.
 */
#include <iostream>

#include "tools/pack/command_line.h"

int main(int argc, char** argv) {
  return Orvalis::tools::RunCommandLine({argv + 1, argv + argc}, std::cout, std::cerr);
}

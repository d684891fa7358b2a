/*
 * Hands the arguments, without the program's name, to RunSimCommandLine and exits with its result.
 */
#include "sim/Drivers.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return torvane::RunSimCommandLine(args, std::cout, std::cerr);
}

/*
 * Passes the arguments after the program name to RunSimCommandLine and returns its exit code.
 */
#include "platform/webm/WebmVideo.h"
#include "sim/Drivers.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    torvane::WebmVideo video;
    return torvane::RunSimCommandLine(args, std::cout, std::cerr, video);
}

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Colour for a person at a terminal, never for a pipe or a file, never against NO_COLOR.
    const bool colour = ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
    const int status = runCommandLine(args, std::cin, std::cout, std::cerr, colour);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "ketrim-cli: cannot write the answer to standard output\n";
        return 1;
    }
    return status;
}

// Writes the manual page at build time: write_manual_page TEMPLATE OUTPUT.
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/manual_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_manual_page TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[2]);
    out << manualPage(text.str());
    return in && out ? 0 : 1;
}

// Writes a manual page at build time: write_manual_page TEMPLATE OUTPUT [ja].
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "cli/manual_page.h"

int main(int argc, char** argv) {
    // A third argument other than "ja" leaves this false and ends in the usage message.
    const bool japanese = argc == 4 && std::string_view(argv[3]) == "ja";
    if (argc != 3 && !japanese) {
        std::cerr << "usage: write_manual_page TEMPLATE OUTPUT [ja]\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[2]);
    out << manualPage(text.str(), japanese ? Language::Japanese : Language::English);
    // A template that could not be opened leaves its stream failed, so the build step sees status
    // 1 even though the output file was already created.
    return in && out ? 0 : 1;
}

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

int main(int argc, char** argv) {
    // Answers are megabytes: written in large pieces, not stdio's 4 KiB.
    std::ios::sync_with_stdio(false);
    static char outputBuffer[1 << 16];
    std::cout.rdbuf()->pubsetbuf(outputBuffer, sizeof outputBuffer);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The character set, and the system's reasons in its language; numbers
    // stay as C writes them.
    const bool localeInstalled = std::setlocale(LC_CTYPE, "") != nullptr;
    std::setlocale(LC_MESSAGES, "");
    const Surroundings surroundings{
        colourByDefault(::isatty(STDOUT_FILENO) == 1, std::getenv("TERM"), std::getenv("NO_COLOR")),
        languageOfLocale({std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
                          localeInstalled ? ::nl_langinfo(CODESET) : nullptr}),
    };
    // The first failed write leaves its reason here; successful calls leave it be.
    errno = 0;
    const int status = runCommandLine(args, std::cin, std::cout, std::cerr, surroundings);
    std::cout.flush();
    if (!std::cout) {
        const Words words(surroundings.language);
        const std::string reason = errno != 0 ? std::strerror(errno) : words("unknown error", "原因不明");
        std::cerr << words("ketrim-cli: cannot write the answer to standard output: {0}\n", "ketrim-cli: 回答を標準出力に書けません: {0}\n",
                           {reason});
        return 1;
    }
    return status;
}

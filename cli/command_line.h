#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

#include "report/words.h"

// What ketrim-cli takes from where it runs.
struct Surroundings {
    bool colourByDefault = false;  // what --color=auto means here
    Language language = Language::English;
};

// Whether --color=auto colours: for a person at a terminal that can show it,
// never for a pipe or a file, never against a NO_COLOR that is set and not empty.
bool colourByDefault(bool terminal, const char* term, const char* noColor);

// ketrim-cli with its arguments (the program's name left out): reads a party
// from `in` when asked to, writes its answer to `out`, complaints to `err`,
// and returns the exit status: 0 answered, 1 bad input (a name that fits no
// demon or several, a party file that cannot be read), 2 wrong usage
// (also text that is not UTF-8).
int runCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
                   const Surroundings& surroundings);

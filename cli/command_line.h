#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

// ketrim-cli with its arguments (the program's name left out): reads a party
// from `in` when asked to, writes its answer to `out`, complaints to `err`,
// and returns the exit status:
// 0 answered, 1 bad input (a name that fits no demon or several, text that
// is not UTF-8), 2 wrong usage.
int runCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err, bool colour);

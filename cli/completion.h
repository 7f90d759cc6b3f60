#pragma once

#include <ostream>
#include <span>
#include <string>

// What the shells' completion scripts ask for, through the hidden
// `ketrim-cli --complete WORD...`: the words typed after the program's name,
// the last the one being completed (empty for a new word). Writes the
// candidates for it, one a line: commands, options, option values, demon
// names or race names, as the program itself knows them.
void writeCompletions(std::ostream& out, std::span<const std::string> typed);

#pragma once

#include <ostream>
#include <span>
#include <string>

#include "report/words.h"

// What the shells' completion scripts ask for, through the hidden
// `ketrim-cli --complete WORD...`: the words typed after the program's name,
// the last the one being completed (empty for a new word). Writes the
// candidates for it, one a line, an option's description after a tab; or,
// where a file name is due, the one line kFileWanted, for the shell to
// complete it.
inline constexpr std::string_view kFileWanted = "\tfile";
void writeCompletions(std::ostream& out, std::span<const std::string> typed, Language language);

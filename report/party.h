#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/roster.h"
#include "report/words.h"

// A party as a player writes it down: one demon's name a line; blank lines,
// lines of spaces and lines starting with # are skipped; a byte order mark at
// the start and a carriage return before each line's end are ignored.
inline constexpr std::size_t kMostPartyBytes = 1 << 20;  // far more than any party
inline constexpr std::size_t kMostPartyLineBytes = 256;  // far more than any name

// Appends the party's demons to `party`; on the first line that is no text
// or names no demon (or text beyond the limits), stops and returns why,
// naming the line as read from `where`. A reader of a file or a stream need
// read no more than kMostPartyBytes + 1 bytes to have it judged.
std::optional<std::string> readParty(const Words& words, std::string_view text, std::string_view where, std::vector<DemonId>& party);

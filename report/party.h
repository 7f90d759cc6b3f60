#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/roster.h"
#include "report/words.h"

// A party as a player writes it down: one demon's name a line; # starts a
// comment to the line's end; blank lines and lines of spaces are skipped; a
// byte order mark at the start and a carriage return before each line's end
// are ignored.
inline constexpr std::size_t kMostPartyBytes = 1 << 20;  // far more than any party
inline constexpr std::size_t kMostPartyLineBytes = 256;  // far more than any name
// However many files it is read from; each name read costs a search of the
// roster, so that a party of this many is read in a fraction of a second.
inline constexpr std::size_t kMostPartyDemons = 1000;

// Appends the party's demons to `party`; on the first line that is no text
// or names no demon (or text beyond the limits, or a party grown beyond
// kMostPartyDemons), stops and returns why,
// naming the line as read from `where`. A reader of a file or a stream need
// read no more than kMostPartyBytes + 1 bytes to have it judged. With
// `lines`, each demon's line number (from 1) is appended beside it.
std::optional<std::string> readParty(const Words& words, std::string_view text, std::string_view where, std::vector<DemonId>& party,
                                     std::vector<int>* lines = nullptr);

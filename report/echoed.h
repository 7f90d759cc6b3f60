#pragma once

#include <string>
#include <string_view>

#include "report/words.h"

// Typed text echoed back in a message: in quotes, cut after 64 characters
// with "…", every control character shown escaped (C0, DEL, C1, every bidi
// mark and invisible character), so that no typed text can drive the
// terminal, reorder the message or hide in it.
// In Japanese text the quotes are 「」. Where the words isolate echoes, the
// text within the quotes is between U+2068 and U+2069, which typed text can
// never hold raw.
std::string echoed(std::string_view typed, const Words& words = Words(Language::English));

#pragma once

#include <string>
#include <string_view>

// Text as a terminal user types and reads it, UTF-8 in and out, through
// utf8proc.

// Well-formed UTF-8: no stray or cut bytes, no overlong forms, no surrogates.
bool isUtf8(std::string_view text);

// The code points of well-formed text.
std::u32string codePointsOf(std::string_view utf8);
std::string utf8Of(std::u32string_view points);

// The form typed names are compared in: NFKC and case-folded, so that
// full-width, half-width and either case compare alike, hiragana read as
// katakana, without surrounding spaces ("ｌｖ５８とーる " compares equal to
// "LV58トール").
std::u32string matchingForm(std::string_view utf8);

// Terminal columns the text takes: two for wide and full-width characters.
int displayWidth(std::string_view utf8);

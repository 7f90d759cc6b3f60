#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text as a terminal user types and reads it: UTF-8 in and out.

// The code points of well-formed UTF-8 (no overlong forms, no surrogates);
// none for anything else.
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// The form names are compared in: hiragana read as katakana, ASCII letters
// as capitals ("lv58とーる" compares equal to "LV58トール").
std::u32string foldForMatching(std::u32string_view text);

// Terminal columns the text takes: two for wide and full-width characters.
int displayWidth(std::string_view utf8);

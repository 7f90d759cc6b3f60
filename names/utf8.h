#pragma once

#include <string>
#include <string_view>

// Text as a player types and reads it, UTF-8 in and out, through a
// well-kept Unicode library: utf8proc natively, the browser's own in the page.

// Well-formed UTF-8: no stray or cut bytes, no overlong forms, no surrogates.
bool isUtf8(std::string_view text);

// The text with each ill-formed byte replaced by U+FFFD, for what must be
// UTF-8 (JSON) though it was never typed (a file's name).
std::string wellFormedUtf8(std::string_view text);

// The code points of well-formed text.
std::u32string codePointsOf(std::string_view utf8);
std::string utf8Of(std::u32string_view points);

// NFKC and case-folded: full-width, half-width and either case alike.
std::u32string compatibilityFolded(std::string_view utf8);

// The form typed names are compared in: compatibilityFolded, hiragana read
// as katakana, spacing sound marks as combining ones, without middle dots,
// spaces and line ends, and without a counted level "(85)" at the end
// ("ｌｖ５８とーる " compares equal to "LV58トール", "てぃんぐ かっと" to
// "ティング・カット", "LV84ヴィシュヌ（85）" to "LV84ヴィシュヌ").
std::u32string matchingForm(std::string_view utf8);

// Terminal columns the text takes: two for wide and full-width characters.
// Natively only: the page lays text out with the browser.
int displayWidth(std::string_view utf8);

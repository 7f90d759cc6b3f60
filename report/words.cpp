/*
 * Copies the pattern of the chosen language, filling one-digit placeholders in a single pass.
 * Inserted text is not scanned again, so "{0}" inside an argument stays as it is.
 */
#include "report/words.h"

#include <vector>

std::string Words::operator()(std::string_view english, std::string_view japanese,
                              std::initializer_list<std::string_view> arguments) const {
    const std::string_view pattern = m_language == Language::Japanese ? japanese : english;
    const std::vector<std::string_view> given(arguments);
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const std::size_t digit = at + 1;
        // With two arguments "{1}" is replaced, while "{2}" and "{10}" are copied unchanged.
        if (pattern[at] == '{' && digit + 1 < pattern.size() && pattern[digit + 1] == '}' && pattern[digit] >= '0' &&
            pattern[digit] <= '9' && static_cast<std::size_t>(pattern[digit] - '0') < given.size()) {
            text += given[pattern[digit] - '0'];
            at = digit + 1;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

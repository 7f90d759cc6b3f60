/*
 * Folds the typed text, strips leading zeros and converts what is left only if it is no longer
 * than `most` written out.
 */
#include "report/whole_number.h"

#include <string>

#include "names/utf8.h"

std::optional<int> wholeNumberIn(std::string_view typed, int least, int most) {
    const std::string folded = utf8Of(compatibilityFolded(typed));
    const std::string_view text = folded;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const std::size_t digits = text.find_first_not_of('0');
    // "000" has no significant digit and is read as "0".
    const std::string_view significant = digits == std::string_view::npos ? "0" : text.substr(digits);
    // With `most` 99, "100" is refused by its length before it reaches stoi.
    if (significant.size() > std::to_string(most).size()) return std::nullopt;
    const int number = std::stoi(std::string(significant));
    if (number < least || number > most) return std::nullopt;
    return number;
}

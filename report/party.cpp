/*
 * Turns text with one name a line into demons appended to the caller's vector, stopping with a
 * message at the first line it refuses. Demons from the lines before that one stay appended.
 * Demons already in `party` count towards the limit, so one party can be gathered over several
 * calls.
 */
#include "report/party.h"

#include "names/demon_names.h"
#include "names/utf8.h"
#include "report/messages.h"

std::optional<std::string> readParty(const Words& words, std::string_view text, std::string_view where, std::vector<DemonId>& party,
                                     std::vector<int>* lines) {
    if (text.size() > kMostPartyBytes)
        return words("{0} is longer than a party can be ({1} bytes at most)", "{0}が長すぎます ({1} バイトまで)",
                     {where, std::to_string(kMostPartyBytes)});
    std::string_view rest(text);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    for (int number = 1; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may have no newline; npos + 1 would wrap to 0 and start the text again
        // without end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string at = words("{0} line {1}", "{0}の{1}行目", {where, std::to_string(number)});
        if (line.size() > kMostPartyLineBytes)
            return words("{0} is longer than a name can be ({1} bytes at most)", "{0}が名前として長すぎます ({1} バイトまで)",
                         {at, std::to_string(kMostPartyLineBytes)});
        // The length was judged with the comment still on the line, so an overlong comment is
        // refused too.
        line = line.substr(0, line.find('#'));
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        // In "  ab " the first kept byte is at 2 and the last at 3, so 3 + 1 - 2 = 2 bytes stay.
        line = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
        if (!isUtf8(line)) return words("{0} is not valid UTF-8 text", "{0}は UTF-8 の文字列ではありません", {at});
        if (party.size() == kMostPartyDemons)
            return words("{0}: a party holds at most {1} demons", "{0}: 手持ちの悪魔は {1} 体までです", {at, std::to_string(kMostPartyDemons)});
        const Match<DemonId> match = findDemon(line);
        if (!match.found) return at + ": " + demonNameProblem(words, line, match);
        party.push_back(match.value);
        if (lines) lines->push_back(number);
    }
    return std::nullopt;
}

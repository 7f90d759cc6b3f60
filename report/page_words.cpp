/*
 * Words the page's labels, notices and counted lines in English or Japanese. The fixed sentences
 * go out together as a table of keys, while the functions after it each fill one sentence with the
 * numbers, demons or races of an answer. They keep no state and mostly trust the caller's figures,
 * choosing between wordings where a count is zero or a race or plan is absent.
 */
#include "report/page_words.h"

#include "data/roster.h"

// The keys are the same in both languages and only the sentences change, so whoever looks a
// sentence up by its key need not know the language. Keys are views of literals and stay valid,
// while each sentence is a string the result owns. The whole table is built in the language of
// `words`, so another language takes another call. The material labels share one template and are
// filled here, so no {0} is left for the reader of the table to replace. A key that is renamed has
// to be renamed wherever it is looked up.
std::vector<std::pair<std::string_view, std::string>> pageSentences(const Words& words) {
    return {
        {"fuseNeedsMaterials", words("Enter two or three materials", "素材を2体か3体入れてください")},
        {"partyKept", words("The party is kept in this browser", "手持ちの悪魔を保存しました")},
        {"partyForgotten", words("The kept party is forgotten", "保存した手持ちの悪魔を消去しました")},
        {"noStorage", words("This browser keeps no party", "このブラウザーでは手持ちの悪魔を保存できません")},
        {"planNeedsParty", words("Enter the party under \"From the party\" to see a plan here",
                                 "「手持ちの悪魔から作る」に手持ちの悪魔を入れると、ここに手順が出ます")},
        {"addToParty", words("Add to the party", "手持ちに加える")},
        {"removeFromParty", words("Remove", "外す")},
        {"partyAdded", words("Added to the party", "手持ちの悪魔に加えました")},
        {"keepPartyQuestion", words("Keep the party in this browser as it is edited?", "手持ちの悪魔を、変えるたびにこのブラウザーに保存しますか?")},
        {"partyNotKept", words("The party is not kept in this browser", "手持ちの悪魔はこのブラウザーに保存しません")},
        {"partyChangedElsewhere", words("The party was changed in another tab", "手持ちの悪魔が別のタブで変わりました")},
        {"partyNeedsName", words("Name the party to keep it", "保存する手持ちの名前を入れてください")},
        {"oneMoreNeedsParty", words("Enter the party under \"From the party\" to see what one more demon would make",
                                    "「手持ちの悪魔から作る」に手持ちの悪魔を入れると、あと1体で作れる組み合わせが出ます")},
        {"material1", words("material {0}", "素材{0}", {"1"})},
        {"material2", words("material {0}", "素材{0}", {"2"})},
        {"material3", words("material {0}", "素材{0}", {"3"})},
        {"materials", words("materials", "素材")},
        {"lacked", words("lacking", "足りない悪魔")},
        {"levelTotal", words("level total", "レベル合計")},
        {"partner", words("partner", "相手")},
        {"result", words("result", "できる悪魔")},
        {"makesNothing", words("makes nothing", "合体できない")},
        {"pickTarget", words("Pick a demon to see the demon combinations of this pair of races",
                             "悪魔を選ぶと、この種族の組み合わせで作る悪魔の組み合わせが出ます")},
        {"resultRace", words("race", "種族")},
        {"resultLevel", words("level", "レベル")},
        {"partyColumn", words("party", "手持ち")},
        {"openAll", words("Open all", "すべて展開")},
        {"closeAll", words("Close all", "すべて折りたたむ")},
        {"cheapestList", words("One list, the cheapest first", "安い順に1つの一覧で")},
        {"filterWithin", words("Only rows with", "この文字を含む行だけ")},
        {"drawing", words("Drawing…", "表示しています…")},
    };
}

// The count stands last, after a noun that does not change with it, so 0, 1 and 12 all read right
// without a singular form.
std::string rowsLine(const Words& words, std::string_view label, std::size_t rows) {
    return words("{0}: demon combinations {1}", "{0}: 悪魔の組み合わせ {1}", {std::string(label), std::to_string(rows)});
}

std::string planEdgeLine(const Words& words, int total) {
    return words("level total {0}", "レベル合計 {0}", {std::to_string(total)});
}

// Zero gets a sentence of its own, which says that the search fitted nothing instead of showing a
// bare 0.
std::string demonsListedLine(const Words& words, std::size_t count) {
    if (count == 0) return words("No demon fits", "当てはまる悪魔はいません");
    return words("{0} demons", "悪魔 {0} 体", {std::to_string(count)});
}

// Two of the same demon read "in the party ×2". Zero is not set apart and would read "×0", so
// whether the mark is shown at all is for the caller to decide.
std::string inPartyMark(const Words& words, std::size_t count) {
    return words("in the party ×{0}", "手持ち {0} 体", {std::to_string(count)});
}

// Takes the number of fusions alone; that a plan exists has to be settled before the call, since
// there is no wording here for none.
std::string madeNowMark(const Words& words, std::size_t fusions) {
    return words("the party makes it in {0}", "手持ちから合体 {0} 回で作れる", {std::to_string(fusions)});
}

std::string madeByNoFusionMark(const Words& words) { return words("made by no fusion", "合体では作れない"); }

// The races are named in the order given, so swapping first and second changes the line even where
// the pair is the same. Having no result is a proper answer, worded apart, and has to be tested
// before the result is read.
std::string racePairLine(const Words& words, RaceId first, RaceId second, std::optional<RaceId> result) {
    if (!result) return words("{0} and {1} make nothing", "{0}＆{1}は合体できません", {RaceNames[first], RaceNames[second]});
    return words("{0} and {1} make {2}", "{0}＆{1}の合体で{2}", {RaceNames[first], RaceNames[second], RaceNames[*result]});
}

// Without a result there is no race the demon could fail to belong to, so the line says that the
// pair makes nothing. Otherwise the demon's race is not compared here; the caller must have found
// that it differs. The two languages use the four values in a different order, so moving an
// argument means renumbering both templates.
std::string notOfRaceProblem(const Words& words, DemonId demon, RaceId first, RaceId second, std::optional<RaceId> result) {
    if (!result) return racePairLine(words, first, second, result);
    return words("{0} is no demon of {1}, which {2} and {3} make", "{0}は{2}＆{3}の合体でできる{1}の悪魔ではありません",
                 {labelOf(demon), RaceNames[*result], RaceNames[first], RaceNames[second]});
}

// Any number but 2 is worded as a triple, so the caller has to pass 2 or 3.
std::string raceMadeByLine(const Words& words, RaceId race, int materials) {
    return materials == 2 ? words("Race pairs that make {0}", "{0}を作る2身合体の種族", {RaceNames[race]})
                          : words("Race triples that make {0}", "{0}を作る3身合体の種族", {RaceNames[race]});
}

std::string raceMaterialForLine(const Words& words, RaceId race, std::size_t count) {
    return words("{0} is a material for {1} demons", "{0}が素材になる悪魔 {1} 体", {RaceNames[race], std::to_string(count)});
}

// The count comes last for the same reason as in rowsLine: one wording fits every number.
std::string oneMoreLine(const Words& words, std::string_view label, std::size_t rows) {
    return words("{0}: demon combinations one demon short of the party {1}", "{0}: あと1体で作れる悪魔の組み合わせ {1}",
                 {std::string(label), std::to_string(rows)});
}

// An empty `fusions` means that no plan was found, which is not the same as 0, a number that would
// be printed. `maxFusions` is read only in the empty case and has to be the limit the search ran
// with, or the line would claim more or less than was tried: with 5 it reads "no plan from the
// party within 5 fusions".
std::string lackedPlanLine(const Words& words, std::optional<int> fusions, int maxFusions) {
    if (fusions) return words("fusions from the party: {0}", "手持ちから合体 {0} 回で作れます", {std::to_string(*fusions)});
    return words("no plan from the party within {0} fusions", "手持ちからは合体 {0} 回までで作れません", {std::to_string(maxFusions)});
}

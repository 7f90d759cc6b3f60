/*
 * Turns answers into sentences in English or Japanese: each function hands Words a template for
 * both languages and the values for its {n} places. Where a view must wrap or link a sentence, the
 * text is first built as clauses or as TextPieces, and the plain line is mostly joined from these,
 * so both read alike. The fused step of a plan is the exception, written once as a line and once
 * as pieces. Nothing here keeps state, so calls may come in any order, but arguments that belong
 * together, such as a request with its plan or its hint, have to come from the same search.
 */
#include "report/messages.h"

#include <vector>

#include "analysis/fusion_rules.h"
#include "analysis/fusion_view.h"
#include "report/echoed.h"
#include "report/recipe_query.h"
#include "report/shown_labels.h"

namespace {

// Bounds the names listed, not the count told: an ambiguous name that fits 11 demons still reads
// "fits 11 demons", then lists 8 and ends in ", and 3 more".
constexpr std::size_t kMostCandidatesShown = 8;

// The candidates named, each as a piece of its own, the separators and the
// count of the rest between and after them.
template <class Found, class Describe>
std::vector<TextPiece> candidatePieces(const Words& words, const std::vector<Found>& candidates, Describe describe) {
    // With 10 candidates this gives 16 pieces: 8 names, 7 separators between them and one tail for
    // the other 2. Without candidates it gives none.
    std::vector<TextPiece> pieces;
    for (std::size_t k = 0; k < candidates.size() && k < kMostCandidatesShown; ++k) {
        if (k > 0) pieces.push_back({words(", ", "、"), std::nullopt});
        // Whether the piece carries a demon is up to `describe`; separators and tail carry none,
        // so a view has nothing to link there.
        pieces.push_back(describe(candidates[k]));
    }
    // Strictly more than the limit, so exactly 8 candidates get no tail and the unsigned
    // subtraction below cannot wrap.
    if (candidates.size() > kMostCandidatesShown)
        pieces.push_back({words(", and {0} more", "、ほか {0}", {std::to_string(candidates.size() - kMostCandidatesShown)}), std::nullopt});
    return pieces;
}

// Stands where the list of candidates goes in a sentence, to be replaced by
// its pieces: a control character, which echoed text never holds raw.
constexpr std::string_view kListMark = "\x1f";

// Fills the sentence with a mark in place of the list, then cuts it at the mark and sets the
// candidates' pieces there. This lets each language's template put the list where its grammar
// wants it, which a list appended at the end would not. `describe` turns a candidate into its
// piece and `demons` picks the nouns, so the flag has to agree with the type of the match.
template <class Found, class Describe>
std::vector<TextPiece> nameProblem(const Words& words, std::string_view typed, const Match<Found>& match, Describe describe, bool demons) {
    // Answered before the match is looked at, since a sentence quoting an empty name would say
    // nothing; what the match holds is ignored here.
    if (typed.empty())
        return {{demons ? words("no demon named: the name is empty", "悪魔の名前が入っていません")
                        : words("no race named: the name is empty", "種族の名前が入っていません"),
                 std::nullopt}};
    // Echoed before it goes into the sentence: the typed name stands ahead of the list, and the
    // search below takes the first mark it meets, so a raw mark in the name would put the
    // candidates in the wrong place.
    const std::string shown = echoed(typed, words);
    std::string sentence;
    if (match.ambiguous) {
        sentence = demons ? words("{0} fits {1} demons: {2}", "{0}に当てはまる悪魔が {1} 体います: {2}",
                                  {shown, std::to_string(match.candidates.size()), kListMark})
                          : words("{0} fits {1} races: {2}", "{0}に当てはまる種族が {1} つあります: {2}",
                                  {shown, std::to_string(match.candidates.size()), kListMark});
    } else {
        sentence = demons ? words("no demon is named {0}", "{0}という悪魔はいません", {shown})
                          : words("no race is named {0}", "{0}という種族はありません", {shown});
        // Without near names nothing is added, the sentence holds no mark, and it is returned
        // whole as one piece below.
        if (!match.candidates.empty()) sentence += words("; did you mean {0}?", "。もしかして: {0}", {kListMark});
    }
    const std::size_t mark = sentence.find(kListMark);
    if (mark == std::string::npos) return {{sentence, std::nullopt}};
    // For two near names in English the pieces are the text up to "did you mean ", the first name,
    // ", ", the second name and "?". Where the list ends the sentence, as in the ambiguous case,
    // the last piece is an empty string; substr allows a start equal to the length.
    std::vector<TextPiece> pieces = {{sentence.substr(0, mark), std::nullopt}};
    for (TextPiece& piece : candidatePieces(words, match.candidates, describe)) pieces.push_back(std::move(piece));
    pieces.push_back({sentence.substr(mark + kListMark.size()), std::nullopt});
    return pieces;
}

// Keeps the text and drops the demons, which is all a plain line needs. Nothing is put between
// pieces, so spaces and separators have to be in the pieces themselves.
std::string joined(const std::vector<TextPiece>& pieces) {
    std::string text;
    for (const TextPiece& piece : pieces) text += piece.text;
    return text;
}

}  // namespace

// Each candidate's piece holds its label and its DemonId, so a view can link it without reading
// the name back out of the text.
std::vector<TextPiece> demonNameProblemPieces(const Words& words, std::string_view typed, const Match<DemonId>& match) {
    return nameProblem(words, typed, match, [](DemonId demon) { return TextPiece{labelOf(demon), demon}; }, true);
}

namespace {

// The singular is taken at exactly 1, so 0 reads as a plural: "0 fusions". Japanese has one
// template for every count. The singular template is filled as well, so it may hold {0} like the
// plural.
std::string countOf(const Words& words, std::size_t count, std::string_view one, std::string_view many, std::string_view japanese) {
    return count == 1 ? words(one, japanese, {"1"}) : words(many, japanese, {std::to_string(count)});
}

}  // namespace

// The closing sequence resets every terminal attribute, not just bold, so a heading set inside
// other styled text would end that styling too. Without colour the text comes back unchanged, fit
// for a view that is no terminal.
std::string heading(std::string_view text, bool colour) {
    return colour ? "\x1b[1m" + std::string(text) + "\x1b[0m" : std::string(text);
}

// The colon and space stay outside the bold, and as the lead ends in its own space, kindLine joins
// the first clause to it directly.
std::string kindLead(const FusionKind& kind, bool colour) { return heading(kind.name, colour) + ": "; }

// A verdict that rules the fusion out gives one clause with the reason. The other two give the
// level range first and then what was found in it. Clauses bring their own commas and stops, so a
// caller adds only clauseSeparator between them.
std::vector<std::string> kindClauses(const Words& words, const KindReport& kind) {
    // Both forms of the number go to the same templates below: the English ones read {0}, the
    // word, and the Japanese ones {1}, the digits. The order of the two arguments therefore
    // matters.
    const std::string_view many = kind.fusion->countEnglish;
    const std::string count = std::to_string(kind.fusion->materials);
    // There is no default, so a compiler that warns of unhandled enum values points here when a
    // verdict is added. The two verdicts that break out are the ones with bounds and race
    // combinations to tell of.
    switch (kind.verdict) {
        case Verdict::NotFused:
            return {words("not made by fusion", "合体では作れません")};
        case Verdict::NoRecipes:
            return {words("no {0} races fuse into its race", "この種族になる {1} 種族の組み合わせはありません", {many, count})};
        case Verdict::LevelTooLow:
            return {words("no {0} demons have a level total low enough to make it", "素材 {1} 体のレベル合計はこれより低くならないので作れません",
                          {many, count})};
        case Verdict::NoDemonCombination:
        case Verdict::Made:
            break;
    }
    // `withDemons` counts race combinations, not demon combinations: three of them listing 4, 0
    // and 1 demon combinations make it 2. `cut` adds up what was left out over all of them, and
    // tells an empty list that was cut from one that was not.
    std::size_t withDemons = 0;
    std::size_t cut = 0;
    for (const RaceCombination& combination : kind.combinations) {
        withDemons += combination.demons.empty() ? 0 : 1;
        cut += combination.cut;
    }
    const std::string range = words("level total {0} to {1},", "レベル合計 {0}〜{1}、",
                                    {std::to_string(kind.sumMin), std::to_string(kind.sumMax)});
    const std::string combinations = std::to_string(kind.combinations.size());
    // Tested before the two cases below, because this verdict says why the lists are empty, while
    // `withDemons == 0` alone would end in the vaguer "no demon combination to show".
    if (kind.verdict == Verdict::NoDemonCombination)
        return {range, words("{0} race combinations,", "種族組み合わせ {0} 通り。", {combinations}),
                words("but no demons of theirs have a level total in range", "このレベル合計に当たる悪魔の組み合わせはありません")};
    // Nothing is listed, yet something was cut: combinations exist, and the sentence must not read
    // as if there were none.
    if (withDemons == 0 && cut > 0)
        return {range, words("{0} race combinations,", "種族組み合わせ {0} 通り、", {combinations}),
                words("every demon combination beyond the limit", "悪魔の組み合わせはすべて表示の上限を超えています")};
    if (withDemons == 0)
        return {range, words("{0} race combinations,", "種族組み合わせ {0} 通り、", {combinations}),
                words("no demon combination to show", "表示する悪魔の組み合わせはありません")};
    // At least one race combination has demons here. With 12 of them and demons in 5, it reads "12
    // race combinations, 5 with demons".
    return {range, words("{0} race combinations, {1} with demons", "種族組み合わせ {0} 通りのうち {1} 通りに悪魔の組み合わせがあります",
                         {combinations, std::to_string(withDemons)})};
}

// The separator goes between clauses but not before the first, which follows the lead's own space.
std::string kindLine(const Words& words, const KindReport& kind, bool colour) {
    std::string line = kindLead(*kind.fusion, colour);
    const std::vector<std::string> clauses = kindClauses(words, kind);
    for (std::size_t k = 0; k < clauses.size(); ++k) line += (k > 0 ? std::string(clauseSeparator(words)) : std::string()) + clauses[k];
    return line;
}

// Bold covers the label alone; race and level follow it plain.
std::string demonLine(const Words& words, DemonId demon, bool colour) {
    return heading(shownLabel(demon).text, colour) + "  " +
           words("{0}, level {1}", "{0}、レベル {1}", {RaceNames[demon.race], std::to_string(levelOf(demon))});
}

std::string partnersLine(const Words& words, DemonId material) {
    return words("{0} makes by two-body fusion:", "{0}と2身合体してできる悪魔:", {shownLabel(material).text});
}

std::string nothingLine(const Words& words) { return words("nothing", "なし"); }

std::string emptyPartyProblem(const Words& words, std::string_view where) {
    return words("{0} names no demon", "{0}に悪魔が入っていません", {std::string(where)});
}

// Joined from the pieces, so a change of wording there reaches both forms.
std::string demonNameProblem(const Words& words, std::string_view typed, const Match<DemonId>& match) {
    return joined(demonNameProblemPieces(words, typed, match));
}

// A race is no DemonId, so its pieces carry no demon and the sentence is offered as a plain line
// only.
std::string raceNameProblem(const Words& words, std::string_view typed, const Match<RaceId>& match) {
    return joined(nameProblem(words, typed, match, [](RaceId race) { return TextPiece{RaceNames[race], std::nullopt}; }, false));
}

// The typed value passes through echoed, while the key is put in as it stands. Both bounds are
// told as allowed: "from 1 to 9" takes in 1 and 9.
std::string addressNumberProblem(const Words& words, std::string_view key, std::string_view typed, int least, int most) {
    return words("the address's {0}={1} is no whole number from {2} to {3}", "アドレスの {0}={1}は {2}〜{3} の整数ではありません",
                 {std::string(key), echoed(typed, words), std::to_string(least), std::to_string(most)});
}

// Lists the choices in the order given, so "a", "b" and "c" read "is none of a, b, c". The
// separator is added once `listed` holds text, which keeps it from leading the list.
std::string addressChoiceProblem(const Words& words, std::string_view key, std::string_view typed, const std::vector<std::string_view>& choices) {
    std::string listed;
    for (const std::string_view choice : choices) {
        if (!listed.empty()) listed += words(", ", "、");
        listed += choice;
    }
    return words("the address's {0}={1} is none of {2}", "アドレスの {0}={1}は {2} のどれでもありません", {std::string(key), echoed(typed, words), listed});
}

std::string addressTextProblem(const Words& words, std::string_view key, std::string_view typed) {
    return words("the address's {0}={1} is no text to look for", "アドレスの {0}={1}は探す文字ではありません", {std::string(key), echoed(typed, words)});
}

std::string addressLacksProblem(const Words& words, std::string_view key, std::string_view needed) {
    return words("the address's {0} needs {1} beside it", "アドレスの {0} には {1} も要ります", {std::string(key), std::string(needed)});
}

// States the verdict without testing it: the caller must already have found that no fusion makes
// this demon's race.
std::string notATargetProblem(const Words& words, DemonId demon) {
    return words("{0} is of {1}, which no fusion makes: no target", "{0}は合体で作れない種族 ({1}) の悪魔なので、合体先にできません",
                 {shownLabel(demon).text, RaceNames[demon.race]});
}

std::string endMarkerProblem(const Words& words, std::string_view typed) {
    return words("{0} is no race: it marks the race combinations that fuse into nothing",
                 "{0}は種族ではありません。合体で何も作れない種族の組み合わせを表す印です", {echoed(typed, words)});
}

// Two materials give four pieces: label, separator, label, total. `pieces` being empty marks the
// first material, so no separator leads the line; with no materials the total stands alone.
std::vector<TextPiece> fuseMaterialsPieces(const Words& words, std::span<const DemonId> materials) {
    std::vector<TextPiece> pieces;
    for (const DemonId material : materials) {
        if (!pieces.empty()) pieces.push_back({std::string(kRowSeparator), std::nullopt});
        pieces.push_back({shownLabel(material).text, material});
    }
    // The space before the bracket belongs to this piece, so that the last demon's piece holds its
    // label alone and a link on it does not take in the space.
    pieces.push_back({words(" (level total {0})", " (レベル合計 {0})", {std::to_string(levelTotal(materials))}), std::nullopt});
    return pieces;
}

std::string fuseMaterialsLine(const Words& words, std::span<const DemonId> materials) {
    std::string line;
    for (const TextPiece& piece : fuseMaterialsPieces(words, materials)) line += piece.text;
    return line;
}

// Three outcomes, tested from the least found to the most: no race, a race without a demon for the
// total, and a demon. The race has to be tested first, since both later cases read it.
std::string fuseOutcomeLine(const Words& words, std::span<const DemonId> materials, const FusionOutcome& outcome, bool colour) {
    if (!outcome.race) {
        std::string races;
        // One name for each material, in the order given: two materials of the same race name it
        // twice.
        for (const DemonId material : materials) races += (races.empty() ? "" : std::string(kRowSeparator)) + RaceNames[material.race];
        return words("no race: {0} fuse into nothing", "種族なし: {0}は合体できません", {races});
    }
    if (!outcome.slot)
        return words("{0}, but no demon of {0} has that level total in range", "{0}になりますが、このレベル合計に当たる{0}はいません",
                     {RaceNames[*outcome.race]});
    // Race and slot together are the demon's id, so the result reads just as the demon's own
    // heading does.
    return demonLine(words, DemonId{*outcome.race, *outcome.slot}, colour);
}

namespace {

// With 3 fusions and level 40 this reads "at most 3 fusions, none above level 40"; without a level
// the second part is left out. maxFusions must not be negative, as the cast to an unsigned type
// would turn it into a huge count.
std::string planLimits(const Words& words, const PlanRequest& request) {
    std::string limits = countOf(words, static_cast<std::size_t>(request.maxFusions), "at most {0} fusion", "at most {0} fusions", "合体 {0} 回まで");
    if (request.level) limits += words(", none above level {0}", "、レベル {0} まで", {std::to_string(*request.level)});
    return limits;
}

}  // namespace

std::string planRequestLine(const Words& words, const PlanRequest& request, bool colour) {
    return words("{0} from a party of {1}, {2}", "{0}: 手持ち {1} 体から、{2}",
                 {heading(shownLabel(request.target).text, colour), std::to_string(request.party.size()), planLimits(words, request)});
}

// Reads the party and the limits but not the request's target, so a request for all a party makes
// needs none set.
std::string partyMakesLine(const Words& words, const PlanRequest& request) {
    return words("What a party of {0} makes, {1}", "手持ち {0} 体で作れる悪魔、{1}",
                 {std::to_string(request.party.size()), planLimits(words, request)});
}

// With something made, the count is of the demons besides those listed, hence "more"; with nothing
// made, no list comes before this line and it has to be the whole answer.
std::string beyondReachLine(const Words& words, const PartyMakes& makes) {
    if (makes.makes.empty())
        return words("No demon is made within these limits: all {0} beyond reach", "この条件で作れる悪魔はいません ({0} 体すべて作れません)",
                     {std::to_string(makes.beyondReach)});
    return words("{0} more demons beyond reach", "ほかの {0} 体は作れません", {std::to_string(makes.beyondReach)});
}

std::string planSummary(const Words& words, const PlanRequest& request, const FusionPlan& plan) {
    return countOf(words, plan.fusions.size(), "{0} fusion", "{0} fusions", "合体 {0} 回") +
           words(", {0} party demons, highest level made {1}", "、手持ちの悪魔 {0} 体、作る悪魔の最高レベル {1}",
                 {std::to_string(plan.used.size()), std::to_string(highestLevelMade(request.roster, plan))});
}

// `number` is printed as given, so the caller does the counting. A plan without fusions means the
// target is already in the party; it gets a sentence of its own, as there is no made demon whose
// level planSummary could tell.
std::string planTitleLine(const Words& words, const PlanRequest& request, const FusionPlan& plan, std::size_t number, bool colour) {
    std::string title = heading(words("Plan {0}", "手順 {0}", {std::to_string(number)}), colour) + ": ";
    if (plan.fusions.empty())
        return title + words("no fusion, {0} is in the party", "合体なし。{0}は手持ちにいます", {shownLabel(request.target).text});
    return title + planSummary(words, request, plan);
}

namespace {

// Shared by the plain and the pieced form of a step, so that they read the same. The arrow has a
// space after it but none before: planStepFusion and planStepPieces add that one, and
// planStepResult can start a line without it.
constexpr std::string_view kMaterialSeparator = " + ";
constexpr std::string_view kArrow = "→ ";

}  // namespace

std::string planStepMaterials(const PlannedFusion& fusion) { return joinedLabels(fusion.materials, kMaterialSeparator); }

std::string planStepResult(const PlannedFusion& fusion, bool colour) {
    return std::string(kArrow) + heading(shownLabel(fusion.result).text, colour);
}

std::string planStepFusion(const PlannedFusion& fusion, bool colour) {
    return planStepMaterials(fusion) + " " + planStepResult(fusion, colour);
}

// Two materials give six pieces: A, " + ", B, " → ", C and the totals after two spaces. There is
// no `colour` here, so the result is never wrapped in terminal codes. The order is written out
// apart from planStepFusion, and a change to one has to be made in the other.
std::vector<TextPiece> planStepPieces(const Words& words, int roster, const PlannedFusion& fusion) {
    std::vector<TextPiece> pieces;
    for (std::size_t k = 0; k < fusion.materials.size(); ++k) {
        if (k > 0) pieces.push_back({std::string(kMaterialSeparator), std::nullopt});
        pieces.push_back({shownLabel(fusion.materials[k]).text, fusion.materials[k]});
    }
    // Appended, not added to a literal: GCC 12 warns of an overlap that is none.
    std::string arrow(" ");
    arrow += kArrow;
    pieces.push_back({std::move(arrow), std::nullopt});
    pieces.push_back({shownLabel(fusion.result).text, fusion.result});
    std::string totals("  ");
    totals += planStepTotals(words, roster, fusion);
    pieces.push_back({std::move(totals), std::nullopt});
    return pieces;
}

// The number of materials picks the kind of fusion, and the bounds are those of the result's slot
// in that kind. For a total of 14 with bounds 0 to 15, other materials of the same races may add
// up to 15 and still make the demon, but not to 16.
std::string planStepTotals(const Words& words, int roster, const PlannedFusion& fusion) {
    const LevelBounds bounds =
        levelBoundsOf(fusionKindOf(fusion.materials.size()), roster, fusion.result.race, fusion.result.slot);
    return words("(level total {0}; {1} to {2} make it)", "(レベル合計 {0}。{1}〜{2} ならこの悪魔になる)",
                 {std::to_string(fusion.total), std::to_string(bounds.sumMin), std::to_string(bounds.sumMax)});
}

// Padded to eight characters, as long as "leaves: " below, so that the two lists line up in a
// fixed-width view; a change to either lead has to keep the lengths equal.
std::string planUsesLead(const Words& words) { return words("uses:   ", "使う:   "); }

std::string planLeavesLead(const Words& words) { return words("leaves: ", "残る:   "); }

// Never returns an empty vector: no demons give the one word "nothing". The result can thus be
// longer than `demons`, which planListPieces allows for before it indexes them.
std::vector<std::string> planDemonList(const Words& words, const std::vector<DemonId>& demons) {
    if (demons.empty()) return {words("nothing", "なし")};
    std::vector<std::string> shown;
    for (const DemonId demon : demons) shown.push_back(shownLabel(demon).text);
    return shown;
}

// Chosen between two literals, so the view stays valid after the return; a view of a string built
// here would dangle.
std::string_view planListSeparator(const Words& words) { return words.language() == Language::Japanese ? "、" : ", "; }

// Walks the shown labels and the demons by the same index, which holds because planDemonList keeps
// their order and gives one label for each. Two demons make four pieces: lead, label, separator,
// label.
std::vector<TextPiece> planListPieces(const Words& words, std::string lead, const std::vector<DemonId>& demons) {
    std::vector<TextPiece> pieces{{std::move(lead), std::nullopt}};
    const std::vector<std::string> shown = planDemonList(words, demons);
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (at > 0) pieces.push_back({std::string(planListSeparator(words)), std::nullopt});
        // An empty list's word stands alone, no demon.
        pieces.push_back({shown[at], at < demons.size() ? std::optional<DemonId>(demons[at]) : std::nullopt});
    }
    return pieces;
}

// Starts from the plain refusal and adds a clause for each thing the hint found would help.
// Without a hint the refusal stands alone with its full stop.
std::vector<std::string> noPlanClauses(const Words& words, const PlanRequest& request, const std::optional<NoPlanHint>& hint) {
    const std::string target = shownLabel(request.target).text;
    // No limit is to blame here, so none is mentioned. Both clauses already carry their stops, and
    // returning at once keeps the loop at the end from adding a second one.
    if (hint && hint->madeByNoFusion)
        return {words("No fusion makes {0}:", "{0}はどの合体でも作れません。", {target}),
                words("only a party that holds it has it.", "手持ちにいるときだけ使えます。")};
    // The tests below are not exclusive except for the first two, so clauses can add up: "No plan
    // makes it within these limits; with at most 5 fusions there is one; without the level limit
    // there is one."
    std::vector<std::string> clauses = {words("No plan makes it within these limits", "この条件で作る手順はありません")};
    // Comes before the test of fusionsThatWould alone, as that number is set in this case too and
    // would by itself promise that more fusions are enough. A hint with onlyBoth must have the
    // number, which is read here unchecked.
    if (hint && hint->onlyBoth)
        clauses.push_back(words("with at most {0} fusions and without the level limit there is one", "合体を {0} 回まで増やし、レベルの制限をなくせばあります",
                                {std::to_string(*hint->fusionsThatWould)}));
    else if (hint && hint->fusionsThatWould)
        clauses.push_back(words("with at most {0} fusions there is one", "合体を {0} 回まで増やせばあります", {std::to_string(*hint->fusionsThatWould)}));
    // Reads the request's level unchecked: a hint may say this only for a request that has a level
    // limit.
    if (hint && hint->targetAboveLevel)
        clauses.push_back(words("{0} itself is above level {1}", "{0}自体がレベル {1} を超えています", {target, std::to_string(*request.level)}));
    if (hint && hint->levelStandsInTheWay) clauses.push_back(words("without the level limit there is one", "レベルの制限がなければあります"));
    // Each clause ends in its own stop: "; " between English ones, "。" after each Japanese one.
    for (std::size_t k = 0; k < clauses.size(); ++k) clauses[k] += k + 1 < clauses.size() ? words(";", "。") : words(".", "。");
    return clauses;
}

// Japanese clauses end in full-width marks that bring their own spacing, so nothing goes between
// them; English ones need the space.
std::string_view clauseSeparator(const Words& words) { return words.language() == Language::Japanese ? "" : " "; }

std::string noPlanLine(const Words& words, const PlanRequest& request, const std::optional<NoPlanHint>& hint) {
    std::string line;
    for (const std::string& clause : noPlanClauses(words, request, hint)) line += (line.empty() ? "" : std::string(clauseSeparator(words))) + clause;
    return line;
}

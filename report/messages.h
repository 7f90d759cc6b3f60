#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/demon_recipes.h"
#include "analysis/fusion_plan.h"
#include "analysis/no_plan_hint.h"
#include "analysis/party_makes.h"
#include "data/roster.h"
#include "names/demon_names.h"
#include "report/words.h"

// The sentences every view shows of an answer, in the language of `words`:
// the command line's text and the page take them from here. `colour` makes
// headings bold for a terminal.

std::string heading(std::string_view text, bool colour);

// A sentence as a view that links each demon in it shows it: text, and each
// demon a piece of its own, which together read as the sentence.
struct TextPiece {
    std::string text;
    std::optional<DemonId> demon;
};

// What one kind of fusion does for the target: its verdict, and where made,
// the bounds and the race combinations with and without demon combinations.
std::string kindLine(const Words& words, const KindReport& kind, bool colour);
// The same line in pieces, for a view that wraps it: its lead ("2身合体: ")
// and its clauses, joined by clauseSeparator.
std::string kindLead(const FusionKind& kind, bool colour);
std::vector<std::string> kindClauses(const Words& words, const KindReport& kind);

// "LV58トール  鬼神, level 58".
std::string demonLine(const Words& words, DemonId demon, bool colour);
// The lead of what a demon makes with every other by two-body fusion.
std::string partnersLine(const Words& words, DemonId material);
std::string nothingLine(const Words& words);
// A party that names no demon, where one was to be read.
std::string emptyPartyProblem(const Words& words, std::string_view where);

// Why a typed name found no demon, or no race: none fits (with near ones to
// suggest) or several do; at most a few candidates are named.
std::string demonNameProblem(const Words& words, std::string_view typed, const Match<DemonId>& match);
// The same with each demon it names a piece of its own.
std::vector<TextPiece> demonNameProblemPieces(const Words& words, std::string_view typed, const Match<DemonId>& match);
std::string raceNameProblem(const Words& words, std::string_view typed, const Match<RaceId>& match);
// A number of an address that is none, or out of its range.
std::string addressNumberProblem(const Words& words, std::string_view key, std::string_view typed, int least, int most);
// A word of an address that is none of the words its key takes.
std::string addressChoiceProblem(const Words& words, std::string_view key, std::string_view typed, const std::vector<std::string_view>& choices);
// A text of an address that is none the page writes: empty, on more than
// one line, or with a space at either end.
std::string addressTextProblem(const Words& words, std::string_view key, std::string_view typed);
// A key of an address that means nothing without another key it lacks.
std::string addressLacksProblem(const Words& words, std::string_view key, std::string_view needed);
// A demon that cannot be a target: its race has no recipes.
std::string notATargetProblem(const Words& words, DemonId demon);
std::string endMarkerProblem(const Words& words, std::string_view typed);

// Forward fusion: the materials with their level total, and what they make.
std::string fuseMaterialsLine(const Words& words, std::span<const DemonId> materials);
// The same line as a view that links each demon shows it, piece by piece.
std::vector<TextPiece> fuseMaterialsPieces(const Words& words, std::span<const DemonId> materials);
std::string fuseOutcomeLine(const Words& words, std::span<const DemonId> materials, const FusionOutcome& outcome, bool colour);

// A plan answer: the request, each plan's title, steps, demons used and left,
// and the reason where there is no plan.
std::string planRequestLine(const Words& words, const PlanRequest& request, bool colour);
// A plan's fusions, party demons and highest level made.
std::string planSummary(const Words& words, const PlanRequest& request, const FusionPlan& plan);
// What a party can make: the request, and how many demons no plan makes.
std::string partyMakesLine(const Words& words, const PlanRequest& request);
// How many demons no plan makes; the whole answer where the party makes none.
std::string beyondReachLine(const Words& words, const PartyMakes& makes);
std::string planTitleLine(const Words& words, const PlanRequest& request, const FusionPlan& plan, std::size_t number, bool colour);
// A step as its fusion ("A + B → C") and its totals ("(level total 14; 0 to
// 15 make it)"), shown side by side where they fit.
std::string planStepFusion(const PlannedFusion& fusion, bool colour);
std::string planStepMaterials(const PlannedFusion& fusion);    // "A + B"
std::string planStepResult(const PlannedFusion& fusion, bool colour);  // "→ C"
std::string planStepTotals(const Words& words, int roster, const PlannedFusion& fusion);
// The step as a view that links each demon shows it: its fusion and its
// totals side by side, piece by piece, each demon a piece of its own.
std::vector<TextPiece> planStepPieces(const Words& words, int roster, const PlannedFusion& fusion);
// "uses:   " and "leaves: ", and the shown labels of each list.
std::string planUsesLead(const Words& words);
std::string planLeavesLead(const Words& words);
std::vector<std::string> planDemonList(const Words& words, const std::vector<DemonId>& demons);
std::string_view planListSeparator(const Words& words);
// A lead and its list as a view that links each demon shows them: the list
// as planDemonList shows it, joined by planListSeparator.
std::vector<TextPiece> planListPieces(const Words& words, std::string lead, const std::vector<DemonId>& demons);
// Why there is no plan, clause by clause, each with its stop, so that a view
// can break lines between them; and the whole line, the clauses joined by
// clauseSeparator.
std::vector<std::string> noPlanClauses(const Words& words, const PlanRequest& request, const std::optional<NoPlanHint>& hint);
std::string_view clauseSeparator(const Words& words);
std::string noPlanLine(const Words& words, const PlanRequest& request, const std::optional<NoPlanHint>& hint);

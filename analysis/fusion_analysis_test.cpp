/*
 * Drives the window's operations against a view that records rows, selections and box texts, and
 * checks what each leaves there and in AnalysisState. An analysis fills the race combinations and
 * the two bounds and stores its mode, race and bounds in the state; an expansion then reads that
 * state to fill the demon combinations, so the order of calls matters in these tests. Expected
 * rows and bounds are written out from the demon data, so a change to that data changes them too.
 * The last test walks the kind table over the target races instead.
 */
#include "analysis/fusion_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_kind.h"
#include "analysis/recording_view.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so state and view start fresh and nothing
// carries over between tests.
class FusionAnalysis : public ::testing::Test {
protected:
    AnalysisState state;  // the window's own

    const std::vector<std::string>& raceCombos() const { return view.rows(FusionList::RaceCombos); }
    const std::vector<std::string>& demonCombos() const { return view.rows(FusionList::DemonCombos); }
    const std::string& sumMax() const { return view.box(BoundBox::SumMax); }
    const std::string& sumMin() const { return view.box(BoundBox::SumMin); }

    RecordingView view;
};

TEST_F(FusionAnalysis, ListRosterFillsTheTargetDemonsAndSelectsTheFirst) {
    // The stale row proves that the list is cleared before it is filled; without it a plain append
    // would pass too.
    view.appendRow(FusionList::TargetDemons, {{}, {}, "stale"});
    listRoster(view, 0, 4);
    // Rows run from the highest level down, and a row's position is the slot the analyses take:
    // slot 2 is the LV58 demon used below.
    EXPECT_EQ(view.rows(FusionList::TargetDemons),
              (std::vector<std::string>{"LV71マリシテン", "LV66ビシャモンテン", "LV58トール", "LV57アラハバキ",
                                        "LV41ティール", "LV25ヒトコトヌシ"}));
    EXPECT_EQ(view.list(FusionList::TargetDemons).selected, 0);
}

TEST_F(FusionAnalysis, TwoBodyForThorOfTheKishin) {
    analyseTwoBody(state, view, 4, 2, 0);
    // An ASSERT, since front(), back() and [3] on a shorter list would be undefined.
    ASSERT_EQ(raceCombos().size(), 14u);
    EXPECT_EQ(raceCombos().front(), "魔神＆地霊");
    EXPECT_EQ(raceCombos()[3], "地母神＆妖鬼");
    EXPECT_EQ(raceCombos().back(), "魔神＆神樹");
    EXPECT_EQ(view.list(FusionList::RaceCombos).selected, 0);
    // Two-body totals go up to 2 × L − 5: 2 × 58 − 5 = 111. The next slot is LV57 and takes totals
    // up to 2 × 57 − 5 = 109, so the lower bound is 110.
    EXPECT_EQ(sumMax(), "111");
    EXPECT_EQ(sumMin(), "110");
    EXPECT_TRUE(demonCombos().empty());

    // 85, not the label's 84: 85 + 25 = 110 is in range.
    expandCombination(state, view, 0, 0);
    EXPECT_EQ(demonCombos(), (std::vector<std::string>{"LV84ヴィシュヌ＆LV25ティング・カット", "LV65オーディン＆LV46トラルテクトリ"}));
    // Row 2 has no pair totalling 110 or 111, so its expansion must leave the list empty rather
    // than keep the rows of row 0.
    expandCombination(state, view, 2, 0);
    EXPECT_TRUE(demonCombos().empty());
    expandCombination(state, view, 3, 0);
    EXPECT_EQ(demonCombos(), (std::vector<std::string>{"LV75カーリー＆LV35ヨモツイクサ", "LV61キュベレ＆LV49ベルゼルク",
                                                       "LV55ブラックマリア＆LV55ヤクシャ"}));
    EXPECT_EQ(view.list(FusionList::DemonCombos).selected, -1);
}

TEST_F(FusionAnalysis, ThreeBodyForThronesOfTheAngels) {
    analyseThreeBody(state, view, 18, 1, 0);
    ASSERT_EQ(raceCombos().size(), 24u);
    EXPECT_EQ(raceCombos().front(), "幻魔＆妖魔＆地霊");
    EXPECT_EQ(sumMax(), "161");
    EXPECT_EQ(sumMin(), "144");

    expandCombination(state, view, 0, 0);
    // The first row totals 66 + 63 + 25 = 154, within 144 to 161.
    ASSERT_EQ(demonCombos().size(), 28u);
    EXPECT_EQ(demonCombos().front(), "LV66ヘイムダル＆LV63ヴァルキリー＆LV25ティング・カット");
}

TEST_F(FusionAnalysis, ExpansionOrdersByFirstThenSecondThenThirdMaterial) {
    analyseThreeBody(state, view, 18, 1, 0);
    expandCombination(state, view, 0, 0);
    // 幻魔＆妖魔＆地霊 between 144 and 161, walked from the highest levels down.
    std::vector<std::string> expected;
    const char* genma[] = {"LV66ヘイムダル", "LV60ハヌマーン", "LV53トラロック", "LV46クルースニク", "LV40クー・フーリン", "LV30ナタタイシ"};
    const int genmaLevels[] = {66, 60, 53, 46, 40, 30};
    const char* yoma[] = {"LV63ヴァルキリー", "LV60ガネーシャ", "LV53ペリ", "LV35テング", "LV25マルト", "LV16アプサラス"};
    const int yomaLevels[] = {63, 60, 53, 35, 25, 16};
    const char* chirei[] = {"LV53ティターン", "LV46トラルテクトリ", "LV25ティング・カット", "LV21ツチグモ", "LV16ドワーフ", "LV2ノッカー"};
    const int chireiLevels[] = {53, 46, 25, 21, 16, 2};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int m = 0; m < 6; ++m) {
                // Both bounds are inclusive. With 66 and 63 chosen, 53 and 46 give 182 and 175,
                // too high, so the first row kept is the one with 25, at 154.
                const int sum = genmaLevels[i] + yomaLevels[j] + chireiLevels[m];
                if (144 <= sum && sum <= 161)
                    expected.push_back(std::string(genma[i]) + "＆" + yoma[j] + "＆" + chirei[m]);
            }
    EXPECT_EQ(demonCombos(), expected);
}

TEST_F(FusionAnalysis, BoundsAtTheEndsOfARace) {
    struct Case {
        bool threeBody;
        RaceId race;
        int slot;
        const char* sumMax;
        const char* sumMin;
    };
    // The upper bound is 2 × L − 5 or 3 × L − 10, the lower one more than the same formula gives
    // for the next slot, and negative results show as 0. For LV21 with three materials: 63 − 10 =
    // 53, and 0 − 10 + 1 = −9 becomes 0. For LV71 with two: 142 − 5 = 137, and the next, LV66,
    // gives 127 + 1 = 128.
    const Case cases[] = {
        {true, 24, 3, "53", "0"},   // LV21アピス, the last: the next slot reads level 0
        {false, 9, 9, "1", "0"},    // LV3ピクシー
        {false, 32, 3, "0", "0"},   // LV1ゴースト: 2 × 1 − 5 is negative
        {false, 4, 0, "137", "128"},  // LV71マリシテン, the first
        {true, 4, 0, "203", "189"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "race " << c.race << " slot " << c.slot);
        (c.threeBody ? analyseThreeBody : analyseTwoBody)(state, view, c.race, c.slot, 0);
        EXPECT_EQ(sumMax(), c.sumMax);
        EXPECT_EQ(sumMin(), c.sumMin);
    }
}

TEST_F(FusionAnalysis, BothBoundsZeroExpandToNothing) {
    analyseTwoBody(state, view, 32, 3, 0);
    for (int row = 0; row < static_cast<int>(raceCombos().size()); ++row) {
        // Put in again on each pass, because the expansion before has emptied the list: clearing
        // must happen even where no combination follows.
        view.appendRow(FusionList::DemonCombos, {{}, {}, "stale"});
        expandCombination(state, view, row, 0);
        EXPECT_TRUE(demonCombos().empty()) << "row " << row;
    }
}

TEST_F(FusionAnalysis, RaceWithoutPairsShowsTheNoticeAndKeepsTheRest) {
    analyseTwoBody(state, view, 4, 2, 0);
    expandCombination(state, view, 0, 0);
    // auto drops the reference the accessor returns, so this is a copy; a reference would compare
    // the list with itself later.
    const auto demonRows = demonCombos();

    analyseTwoBody(state, view, 0, 0, 0);
    EXPECT_EQ(raceCombos(), (std::vector<std::string>{"2身合体では作成不可"}));
    EXPECT_EQ(view.list(FusionList::RaceCombos).selected, -1);
    EXPECT_EQ(sumMax(), "111");
    EXPECT_EQ(sumMin(), "110");
    EXPECT_EQ(state.mode, AnalysisMode::None);
    EXPECT_EQ(state.sumMax, 111);
    EXPECT_EQ(state.sumMin, 110);

    // The bounds 111 and 110 are still in the state, so it is the mode None that must keep the
    // expansion from touching the rows.
    expandCombination(state, view, 0, 0);
    EXPECT_EQ(demonCombos(), demonRows);
}

TEST_F(FusionAnalysis, ExpansionBeforeAnyAnalysisDoesNothing) {
    view.appendRow(FusionList::DemonCombos, {{}, {}, "kept"});
    expandCombination(state, view, 0, 0);
    EXPECT_EQ(demonCombos(), (std::vector<std::string>{"kept"}));
}

TEST_F(FusionAnalysis, RowOutsideTheListDoesNothing) {
    analyseTwoBody(state, view, 4, 2, 0);
    expandCombination(state, view, 0, 0);
    const auto demonRows = demonCombos();
    // The list has 14 rows, 0 to 13, so 14 is the first row past its end.
    for (int row : {-1, 14, 1000}) {
        expandCombination(state, view, row, 0);
        EXPECT_EQ(demonCombos(), demonRows) << "row " << row;
    }
}

TEST_F(FusionAnalysis, SecondAnalysisLeavesDemonRowsUntilARowIsPicked) {
    analyseTwoBody(state, view, 4, 2, 0);
    expandCombination(state, view, 0, 0);
    const auto demonRows = demonCombos();

    analyseThreeBody(state, view, 18, 1, 0);
    EXPECT_EQ(demonCombos(), demonRows);
    expandCombination(state, view, 0, 0);
    EXPECT_EQ(demonCombos().size(), 28u);
}

TEST_F(FusionAnalysis, ExpansionUsesTheAnalysedRaceWhateverIsPickedSince) {
    analyseTwoBody(state, view, 4, 2, 0);
    listRoster(view, 0, 18);
    // The target list now shows race 18, but row 3 still gives the three pairs of race 4, since
    // the race comes from the state.
    expandCombination(state, view, 3, 0);
    EXPECT_EQ(demonCombos().size(), 3u);
    EXPECT_EQ(state.race, 4);
}

TEST_F(FusionAnalysis, ModeFollowsTheLastAnalysis) {
    analyseTwoBody(state, view, 4, 2, 0);
    EXPECT_EQ(state.mode, AnalysisMode::TwoBody);
    // Race 0 has no pair recipes but 65 triples, so the same target succeeds here.
    analyseThreeBody(state, view, 0, 0, 0);
    EXPECT_EQ(state.mode, AnalysisMode::ThreeBody);
    EXPECT_EQ(raceCombos().size(), 65u);
    EXPECT_EQ(state.race, 0);
}

}  // namespace

// Each row of the kind table is one analysis of the window: its mode, its
// count of materials in every row, its recipe count in rows; and each way to
// look a kind up finds that row and no other.
TEST(FusionKinds, EachRowIsTheAnalysisOfItsCountOfMaterials) {
    for (const FusionKind* kind : kFusionKinds) {
        SCOPED_TRACE(kind->materials);
        EXPECT_EQ(&fusionKindOf(kind->mode), kind);
        EXPECT_EQ(&fusionKindOf(static_cast<std::size_t>(kind->materials)), kind);
        EXPECT_EQ(fusionKindWith(kind->materials), kind);
        EXPECT_EQ(kFusionKinds[kind->index], kind);
        for (RaceId race = 0; race < kTargetRaceCount; ++race) {
            // Fresh for each race, so that the mode and rows checked can only come from this one
            // analysis.
            AnalysisState state;
            RecordingView view;
            analyse(state, view, *kind, race, 0, 0);
            const std::vector<std::string>& rows = view.rows(FusionList::RaceCombos);
            if (kind->recipeCount(race) == 0) {
                EXPECT_EQ(state.mode, AnalysisMode::None);
                EXPECT_EQ(rows, std::vector<std::string>{std::string(kind->notice)});
                continue;
            }
            EXPECT_EQ(state.mode, kind->mode);
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(kind->recipeCount(race)));
            for (const std::string& row : rows) {
                std::size_t separators = 0;
                // Searching on from one past each match counts no separator twice; n materials are
                // joined by n − 1 separators.
                for (std::size_t at = row.find(kRowSeparator); at != std::string::npos; at = row.find(kRowSeparator, at + 1)) ++separators;
                EXPECT_EQ(separators + 1, static_cast<std::size_t>(kind->materials)) << row;
            }
        }
    }
    // Unlike fusionKindOf, which takes any count other than 2 as three-body, this lookup must give
    // null for a count that no kind has.
    EXPECT_EQ(fusionKindWith(0), nullptr);
    EXPECT_EQ(fusionKindWith(4), nullptr);
    EXPECT_NE(kTwoBody.jsonKey, kThreeBody.jsonKey);
}

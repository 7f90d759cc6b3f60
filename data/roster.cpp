/*
 * Builds the demon roster at compile time and answers the lookups on it. The labels written per
 * race become fixed rows of slots, static assertions check those rows, and the rows are then
 * flattened into one record array with a copy for each roster. A second table, computed from that
 * array, keeps each race's levels, label views and a level index ready for frequent lookups. The
 * lookup functions only index these two constant tables, without range checks, so callers have to
 * pass a valid roster, race and slot.
 */
#include "data/roster.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace {

using RaceSlots = std::array<DemonRecord, kRosterSlots>;

// A label is "LV", the level in decimal without leading zeros, then the
// name: "LV58トール" is level 58, named トール. The one reading of that form;
// a compile error where a label does not follow it.
struct LabelParts {
    std::int32_t level = 0;
    // A view into the text that was parsed, so it lasts only as long as that text.
    std::string_view name;
};

// Digits are taken up to the first other byte: for "LV58トール" the level grows from 5 to 58 and the
// name starts at byte 4. The first digit must be 1 to 9, so a parsed level is never 0, the value
// that marks an empty slot. Called at run time, it throws on a label without this form, such as
// that of race 36.
constexpr LabelParts partsOfLabel(std::string_view label) {
    if (label.substr(0, 2) != "LV" || label.size() < 3 || label[2] < '1' || label[2] > '9')
        throw "a label starts with LV and a level without leading zeros";
    LabelParts parts;
    std::size_t at = 2;
    for (; at < label.size() && label[at] >= '0' && label[at] <= '9'; ++at) parts.level = parts.level * 10 + (label[at] - '0');
    if (at == label.size()) throw "a label names its demon after the level";
    parts.name = label.substr(at);
    return parts;
}

constexpr std::int32_t levelInLabel(std::string_view label) { return partsOfLabel(label).level; }

// N counts the terminating NUL, so a label may have 31 bytes of UTF-8; "LV58トール" takes 4 + 3 × 3 +
// 1 = 14. The record starts out zeroed, which leaves NULs up to the end of the field.
template <std::size_t N>
constexpr DemonRecord demon(const char (&label)[N], std::int32_t level) {
    static_assert(N <= kLabelBytes, "label does not fit its field");
    DemonRecord record{};
    for (std::size_t i = 0; i < N; ++i) record.label[i] = label[i];
    record.level = level;
    return record;
}

// The level is the one the label shows unless given apart from it.
template <std::size_t N>
constexpr DemonRecord demon(const char (&label)[N]) {
    // N - 1 leaves the NUL out. With it, a label that stops after its level would seem to have a
    // one-byte name and pass the check for a missing one.
    return demon(label, levelInLabel(std::string_view(label, N - 1)));
}

// Slots behind the last demon stay zeroed, and their level 0 ends the walks. That is why at most
// 14 of the 15 slots can be given.
constexpr RaceSlots demons(std::initializer_list<DemonRecord> inSlotOrder) {
    if (inSlotOrder.size() >= kRosterSlots) throw "a race needs an empty slot after its last demon";
    RaceSlots slots{};
    std::size_t slot = 0;
    for (const DemonRecord& record : inSlotOrder) slots[slot++] = record;
    return slots;
}

// A row's position is its race index; the number and name in front of it are only comments.
// Leaving a row out still compiles: the later rows would move up one race and the last race would
// be empty. Within a row the position is the slot of a DemonId, so a demon put in the middle
// renumbers those after it.
constexpr std::array<RaceSlots, kRaceCount> kShippedRoster = {
    /*  0 魔神 */ demons({demon("LV84ヴィシュヌ", 85), demon("LV73バアル"), demon("LV65オーディン"), demon("LV51ルーグ")}),
    /*  1 女神 */ demons({demon("LV63ノルン"), demon("LV59アマテラス"), demon("LV58ラクシュミ"), demon("LV50パラスアテナ"), demon("LV47ブリジット"), demon("LV36スカアハ")}),
    /*  2 破壊神 */ demons({demon("LV85シヴァ"), demon("LV81ヴィローシャナ"), demon("LV72スサノオ"), demon("LV49セイテンタイセイ")}),
    /*  3 地母神 */ demons({demon("LV81セイオウボ"), demon("LV75カーリー"), demon("LV61キュベレ"), demon("LV55ブラックマリア"), demon("LV52ダイアナ"), demon("LV45ハリティー")}),
    /*  4 鬼神 */ demons({demon("LV71マリシテン"), demon("LV66ビシャモンテン"), demon("LV58トール"), demon("LV57アラハバキ"), demon("LV41ティール"), demon("LV25ヒトコトヌシ")}),
    /*  5 邪神 */ demons({demon("LV74パレス"), demon("LV65サトゥルヌス"), demon("LV58テスカトリポカ"), demon("LV41パチャカマク"), demon("LV35ミジャクジさま")}),
    /*  6 死神 */ demons({demon("LV72モト"), demon("LV63ケルヌンノス"), demon("LV54ゲーデ"), demon("LV46チェルノボグ"), demon("LV32タナトス")}),
    /*  7 幻魔 */ demons({demon("LV66ヘイムダル"), demon("LV60ハヌマーン"), demon("LV53トラロック"), demon("LV46クルースニク"), demon("LV40クー・フーリン"), demon("LV30ナタタイシ")}),
    /*  8 妖魔 */ demons({demon("LV63ヴァルキリー"), demon("LV60ガネーシャ"), demon("LV53ペリ"), demon("LV35テング"), demon("LV25マルト"), demon("LV16アプサラス")}),
    /*  9 妖精 */ demons({demon("LV58オベロン"), demon("LV52ティターニア"), demon("LV47トロール"), demon("LV40ヴィヴィアン"), demon("LV31ローレライ"), demon("LV23ドモヴォーイ"), demon("LV14エルフ"), demon("LV9ジャックランタン"), demon("LV8ジャックフロスト"), demon("LV3ピクシー")}),
    /* 10 夜魔 */ demons({demon("LV80リリス"), demon("LV56ニュクス"), demon("LV49サキュバス"), demon("LV42インキュバス"), demon("LV27ヒノエンマ"), demon("LV21ザントマン"), demon("LV14キキーモラ"), demon("LV7ナハトコボルト"), demon("LV3インプ")}),
    /* 11 魔王 */ demons({demon("LV99ルシファー"), demon("LV85ベルゼブブ"), demon("LV80デミウルゴス"), demon("LV78ルキフグス"), demon("LV76マーラ"), demon("LV65アスタロト"), demon("LV60ヘカーテ"), demon("LV59ロキ"), demon("LV48バロール")}),
    /* 12 地霊 */ demons({demon("LV53ティターン"), demon("LV46トラルテクトリ"), demon("LV25ティング・カット"), demon("LV21ツチグモ"), demon("LV16ドワーフ"), demon("LV2ノッカー")}),
    /* 13 妖鬼 */ demons({demon("LV55ヤクシャ"), demon("LV49ベルゼルク"), demon("LV35ヨモツイクサ"), demon("LV23トケビ"), demon("LV14アズミ")}),
    /* 14 鬼女 */ demons({demon("LV59ランダ"), demon("LV43アマゾーン"), demon("LV34ユキジョロウ"), demon("LV27ラ・リョローナ"), demon("LV19リャナンシー")}),
    /* 15 邪鬼 */ demons({demon("LV51ギリメカラ"), demon("LV43ラクシャーサ"), demon("LV34ガシャドクロ"), demon("LV26ラームジェルグ"), demon("LV4グレムリン")}),
    /* 16 幽鬼 */ demons({demon("LV53クバンダ"), demon("LV46クドラク"), demon("LV32ストリゴイイ"), demon("LV29ヤカー"), demon("LV13グール"), demon("LV11オバリオン"), demon("LV4ガキ")}),
    /* 17 大天使 */ demons({demon("LV80メタトロン"), demon("LV73ミカエル"), demon("LV68ガブリエル"), demon("LV62サンダルフォン")}),
    /* 18 天使 */ demons({demon("LV64ケルプ"), demon("LV57ソロネ"), demon("LV51ドミニオン"), demon("LV44ヴァーチャー"), demon("LV36パワー"), demon("LV29プリンシパリティ"), demon("LV21アークエンジェル"), demon("LV14エンジェル")}),
    /* 19 堕天使 */ demons({demon("LV63ムールムール"), demon("LV56バルバトス"), demon("LV50ボティス"), demon("LV40ダンタリアン"), demon("LV36ハルパス"), demon("LV30ビフロンス"), demon("LV24ニスロク"), demon("LV15アンドラス"), demon("LV11ストラス"), demon("LV8セエレ")}),
    /* 20 霊鳥 */ demons({demon("LV63ガルーダ"), demon("LV56スザク"), demon("LV50ヤタガラス"), demon("LV45ヴィゾフニル"), demon("LV37フェニックス")}),
    /* 21 妖鳥 */ demons({demon("LV55タイホウ"), demon("LV48ルフ"), demon("LV39タンガタ・マヌ"), demon("LV29タクヒ"), demon("LV17コカクチョウ"), demon("LV8ハーピー")}),
    /* 22 凶鳥 */ demons({demon("LV64フレスベルグ"), demon("LV51アンズー"), demon("LV36カマソッソ"), demon("LV25グルル"), demon("LV15モー・ショボー")}),
    /* 23 神獣 */ demons({demon("LV64バロン"), demon("LV51アヌビス"), demon("LV43ゲンブ")}),
    /* 24 聖獣 */ demons({demon("LV55スレイプニル"), demon("LV40ビャッコ"), demon("LV29アイラーヴァタ"), demon("LV21アピス")}),
    /* 25 魔獣 */ demons({demon("LV53アーマーン"), demon("LV40ケルベロス"), demon("LV39ドゥン"), demon("LV20ネコマタ"), demon("LV11ヘアリージャック"), demon("LV6カブソ")}),
    /* 26 妖獣 */ demons({demon("LV61フェンリル"), demon("LV52カトブレパス"), demon("LV45カブラカン"), demon("LV20ヌエ"), demon("LV7ヘルハウンド")}),
    /* 27 龍神 */ demons({demon("LV70ヴリトラ"), demon("LV56イルルヤンカシュ"), demon("LV46セイリュウ"), demon("LV41ケツアルカトル")}),
    /* 28 龍王 */ demons({demon("LV64ウロボロス"), demon("LV57ヤマタノオロチ"), demon("LV38ナーガ"), demon("LV36ヴィーヴル"), demon("LV29ノズチ")}),
    /* 29 邪龍 */ demons({demon("LV69ヤム"), demon("LV56ファフニール"), demon("LV50ムシュフシュ"), demon("LV39ピュートーン")}),
    /* 30 神樹 */ demons({demon("LV48ククノチ"), demon("LV30ナルキッソス"), demon("LV21オシラサマ")}),
    /* 31 妖樹 */ demons({demon("LV40アルラウネ"), demon("LV30スクーグスロー"), demon("LV18マンドレイク"), demon("LV10ジュボッコ")}),
    /* 32 悪霊 */ demons({demon("LV37レギオン"), demon("LV10クイックシルバー"), demon("LV2ポルターガイスト"), demon("LV1ゴースト")}),
    /* 33 屍鬼 */ demons({demon("LV44コスモゾンビ"), demon("LV18コープス"), demon("LV9ゾンビアーミー"), demon("LV7ボディコニアン"), demon("LV5ゾンビコップ"), demon("LV2ゾンビ")}),
    /* 34 外道 */ demons({demon("LV55ドッペルゲンガー"), demon("LV53シャドウ"), demon("LV31アーバンテラー"), demon("LV25マッドガッサー"), demon("LV1スライム")}),
    /* 35 精霊 */ demons({demon("LV20サラマンダー"), demon("LV17ウンディーネ"), demon("LV14シルフ"), demon("LV11ノーム")}),
    // Never listed: level 0 makes the slot empty despite its label.
    /* 36 合体不能 */ demons({demon("合体できません", 0)}),
};

// Lookups and walks rely on descending levels ending in an empty slot.
constexpr bool levelsDescendToAnEmptySlot(const std::array<RaceSlots, kRaceCount>& roster) {
    // Levels have to fall strictly, so two demons of one race cannot share a level. Race 0 passes
    // with 85, 73, 65, 51 and then 0; it is the counted level that matters, not the one in the
    // label.
    for (const RaceSlots& race : roster) {
        int slot = 0;
        while (slot < kRosterSlots && race[slot].level > 0) {
            if (slot > 0 && race[slot].level >= race[slot - 1].level) return false;
            ++slot;
        }
        // Turns down a race with no empty slot and one whose walk stopped at a negative level.
        // forEachDemon tests only for level 0, with no bound on the slot, and would run on in both
        // cases.
        if (slot == kRosterSlots || race[slot].level != 0) return false;
    }
    return true;
}
static_assert(levelsDescendToAnEmptySlot(kShippedRoster));

// RaceDemons depends on this too: firstAtMost ends at kMaxLevel, and firstSlotAtMost answers slot
// 0 for anything higher, which holds only while no demon is above that level.
constexpr bool levelsAtMost(const std::array<RaceSlots, kRaceCount>& roster, std::int32_t most) {
    for (const RaceSlots& race : roster)
        for (const DemonRecord& record : race)
            if (record.level > most) return false;
    return true;
}
static_assert(levelsAtMost(kShippedRoster, kMaxLevel), "the window's bound boxes are sized for it");

// Labels go out as they are, in JSON strings and text fields sized for them:
// no byte of one needs an escape.
constexpr bool labelsArePlainText(const std::array<RaceSlots, kRaceCount>& roster) {
    // The cast matters where char is signed: the first byte of "ト", 0xE3, would be negative there
    // and count as a control character. NULs are let through because they fill the rest of each
    // field.
    for (const RaceSlots& race : roster)
        for (const DemonRecord& record : race)
            for (const char c : record.label)
                if (c != '\0' && (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\' || c == 0x7F)) return false;
    return true;
}
static_assert(labelsArePlainText(kShippedRoster), "a label holds a byte that needs an escape");

// The nesting of roster, race and slot has to match the arithmetic in recordNumber, since records
// are simply stored one after another.
constexpr auto flattenRosters(const std::array<RaceSlots, kRaceCount>& shipped) {
    std::array<DemonRecord, kRosterCount * kRaceCount * kRosterSlots> records{};
    std::size_t record = 0;
    for (int roster = 0; roster < kRosterCount; ++roster)
        for (const RaceSlots& race : shipped)
            for (const DemonRecord& slot : race) records[record++] = slot;
    return records;
}

// Both rosters ship with the same demons.
constexpr auto kRosterRecords = flattenRosters(kShippedRoster);

// Roster 1, race 4, slot 2 is record (37 + 4) × 15 + 2 = 617. Nothing is checked: slot 15 of a
// race would be slot 0 of the next one.
constexpr std::size_t recordNumber(int roster, RaceId race, int slot) {
    return static_cast<std::size_t>((roster * kRaceCount + race) * kRosterSlots + slot);
}

constexpr auto walkEveryRace() {
    std::array<RaceDemons, kRosterCount * kRaceCount> walks{};
    for (int roster = 0; roster < kRosterCount; ++roster)
        for (RaceId race = 0; race < kRaceCount; ++race) {
            RaceDemons& walk = walks[roster * kRaceCount + race];
            // levelsDescendToAnEmptySlot holds the walk inside the race's slots.
            for (int slot = 0; slot < kRosterSlots && kRosterRecords[recordNumber(roster, race, slot)].level != 0; ++slot) {
                // Has to be a reference: the label view taken below points into this record, and a
                // local copy would be gone after the iteration.
                const DemonRecord& record = kRosterRecords[recordNumber(roster, race, slot)];
                walk.levels[walk.count] = record.level;
                // The count moves on only here, after both the level and the label have been
                // stored at the same index.
                walk.labels[walk.count++] = std::string_view(record.label);
            }
            // Each entry is the number of demons above that level, which is also the first slot at
            // or below it because levels descend. For race 4, with 71, 66, 58, 57, 41 and 25,
            // level 60 gives slot 2, as does 58, while 24 gives 6, the count.
            for (std::int32_t level = 0; level <= kMaxLevel; ++level) {
                int slot = 0;
                while (slot < walk.count && walk.levels[slot] > level) ++slot;
                walk.firstAtMost[level] = static_cast<std::int8_t>(slot);
            }
        }
    return walks;
}

// A compile-time constant like the records its views point into, so demonsAt needs no set-up and
// its views stay valid for the whole run.
constexpr auto kRaceWalks = walkEveryRace();

const DemonRecord& recordAt(int roster, RaceId race, int slot) {
    return kRosterRecords[recordNumber(roster, race, slot)];
}

}  // namespace

std::int32_t levelAt(int roster, RaceId race, int slot) { return recordAt(roster, race, slot).level; }

const char* labelOf(DemonId demon) { return labelAt(kDefaultRoster, demon.race, demon.slot); }

std::int32_t levelOf(DemonId demon) { return levelAt(kDefaultRoster, demon.race, demon.slot); }

// Parses the label anew on each call. The demon has to be one isDemon accepts, as an empty slot
// has no label of the required form and makes the parser throw; the same goes for nameOf.
std::int32_t labelledLevelOf(DemonId demon) { return partsOfLabel(labelOf(demon)).level; }

// The view points into the constant records, so it may be kept. It ends before the NULs that fill
// the field.
std::string_view nameOf(DemonId demon) { return partsOfLabel(labelOf(demon)).name; }

// Race 36 gives an empty vector, because its only labelled slot has level 0.
std::vector<DemonId> demonsOf(RaceId race) {
    std::vector<DemonId> demons;
    forEachDemon(kDefaultRoster, race, [&](int slot) { demons.push_back({race, slot}); });
    return demons;
}

const std::vector<DemonId>& allDemons() {
    // Built on the first call and shared from then on, so the reference stays valid. Going by race
    // and then slot also leaves the list in ascending DemonId order.
    static const std::vector<DemonId> demons = [] {
        std::vector<DemonId> all;
        for (RaceId race = 0; race < kRaceCount; ++race) {
            const std::vector<DemonId> ofRace = demonsOf(race);
            all.insert(all.end(), ofRace.begin(), ofRace.end());
        }
        return all;
    }();
    return demons;
}

bool isDemon(DemonId demon) {
    // The race is tested before demonsAt uses it as an index, so any DemonId may be passed. Race 9
    // has ten demons, so slot 9 is accepted and slot 10 is not.
    return demon.race >= 0 && demon.race < kRaceCount && demon.slot >= 0 && demon.slot < demonsAt(kDefaultRoster, demon.race).count;
}

// An empty slot gives an empty string, except slot 0 of race 36, which has a text but no level.
const char* labelAt(int roster, RaceId race, int slot) { return recordAt(roster, race, slot).label; }

// Uses the same index as walkEveryRace: roster 1, race 4 is entry 41.
const RaceDemons& demonsAt(int roster, RaceId race) { return kRaceWalks[roster * kRaceCount + race]; }

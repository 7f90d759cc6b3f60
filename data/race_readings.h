#pragma once

#include "data/races.h"

// How each race name reads, in hiragana, index = RaceId: so that a player
// can type a race as it sounds (きしん for 鬼神).
inline constexpr const char* RaceReadings[kRaceCount] = {
    /*  0 魔神 */ "まじん",
    /*  1 女神 */ "めがみ",
    /*  2 破壊神 */ "はかいしん",
    /*  3 地母神 */ "じぼしん",
    /*  4 鬼神 */ "きしん",
    /*  5 邪神 */ "じゃしん",
    /*  6 死神 */ "しにがみ",
    /*  7 幻魔 */ "げんま",
    /*  8 妖魔 */ "ようま",
    /*  9 妖精 */ "ようせい",
    /* 10 夜魔 */ "やま",
    /* 11 魔王 */ "まおう",
    /* 12 地霊 */ "ちれい",
    /* 13 妖鬼 */ "ようき",
    /* 14 鬼女 */ "きじょ",
    /* 15 邪鬼 */ "じゃき",
    /* 16 幽鬼 */ "ゆうき",
    /* 17 大天使 */ "だいてんし",
    /* 18 天使 */ "てんし",
    /* 19 堕天使 */ "だてんし",
    /* 20 霊鳥 */ "れいちょう",
    /* 21 妖鳥 */ "ようちょう",
    /* 22 凶鳥 */ "きょうちょう",
    /* 23 神獣 */ "しんじゅう",
    /* 24 聖獣 */ "せいじゅう",
    /* 25 魔獣 */ "まじゅう",
    /* 26 妖獣 */ "ようじゅう",
    /* 27 龍神 */ "りゅうじん",
    /* 28 龍王 */ "りゅうおう",
    /* 29 邪龍 */ "じゃりゅう",
    /* 30 神樹 */ "しんじゅ",
    /* 31 妖樹 */ "ようじゅ",
    /* 32 悪霊 */ "あくりょう",
    /* 33 屍鬼 */ "しき",
    /* 34 外道 */ "げどう",
    /* 35 精霊 */ "せいれい",
    /* 36 合体不能 */ "がったいふのう",
};

constexpr bool everyRaceHasAReading() {
    for (const char* reading : RaceReadings)
        if (reading == nullptr || *reading == '\0') return false;
    return true;
}
static_assert(everyRaceHasAReading(), "a race without its reading");

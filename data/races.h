#pragma once

#include <cstdint>

// Race indices as the game numbers them; the numbering is what every table
// below is indexed by, so it must never be reordered.
using RaceId = std::int32_t;

inline constexpr RaceId kRaceCount = 37;
inline constexpr RaceId kTargetRaceCount = 35;  // races 0..34 have recipes
inline constexpr RaceId kRaceEnd = 36;          // ends every recipe list

// UTF-8; the window converts to UTF-16 where the text reaches Win32.
inline constexpr const char* RaceNames[kRaceCount] = {
    /*  0 */ "魔神",
    /*  1 */ "女神",
    /*  2 */ "破壊神",
    /*  3 */ "地母神",
    /*  4 */ "鬼神",
    /*  5 */ "邪神",
    /*  6 */ "死神",
    /*  7 */ "幻魔",
    /*  8 */ "妖魔",
    /*  9 */ "妖精",
    /* 10 */ "夜魔",
    /* 11 */ "魔王",
    /* 12 */ "地霊",
    /* 13 */ "妖鬼",
    /* 14 */ "鬼女",
    /* 15 */ "邪鬼",
    /* 16 */ "幽鬼",
    /* 17 */ "大天使",
    /* 18 */ "天使",
    /* 19 */ "堕天使",
    /* 20 */ "霊鳥",
    /* 21 */ "妖鳥",
    /* 22 */ "凶鳥",
    /* 23 */ "神獣",
    /* 24 */ "聖獣",
    /* 25 */ "魔獣",
    /* 26 */ "妖獣",
    /* 27 */ "龍神",
    /* 28 */ "龍王",
    /* 29 */ "邪龍",
    /* 30 */ "神樹",
    /* 31 */ "妖樹",
    /* 32 */ "悪霊",
    /* 33 */ "屍鬼",
    /* 34 */ "外道",
    /* 35 */ "精霊",
    /* 36 */ "合体不能",
};

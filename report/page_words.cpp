#include "report/page_words.h"

std::vector<std::pair<std::string_view, std::string>> pageSentences(const Words& words) {
    return {
        {"fuseNeedsMaterials", words("Enter two or three materials", "素材を2体か3体入れてください")},
        {"partyKept", words("The party is kept in this browser", "手持ちの悪魔を保存しました")},
        {"partyForgotten", words("The kept party is forgotten", "保存した手持ちの悪魔を消去しました")},
        {"noStorage", words("This browser keeps no party", "このブラウザーでは手持ちの悪魔を保存できません")},
        {"planNeedsParty", words("Enter the party under \"From the party\" to see a plan here",
                                 "「手持ちの悪魔から作る」に手持ちの悪魔を入れると、ここに手順が出ます")},
        {"material1", words("material {0}", "素材{0}", {"1"})},
        {"material2", words("material {0}", "素材{0}", {"2"})},
        {"material3", words("material {0}", "素材{0}", {"3"})},
        {"levelTotal", words("level total", "レベル合計")},
        {"partner", words("partner", "相手")},
        {"result", words("result", "できる悪魔")},
        {"resultRace", words("race", "種族")},
        {"resultLevel", words("level", "レベル")},
    };
}

std::string rowsLine(const Words& words, std::string_view label, std::size_t rows) {
    return words("{0}: demon combinations {1}", "{0}: 悪魔の組み合わせ {1}", {std::string(label), std::to_string(rows)});
}

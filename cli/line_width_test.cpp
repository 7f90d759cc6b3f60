// Every line of a demon's recipes and of what it fuses into stays within a
// terminal's 80 columns, in both languages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "data/roster.h"
#include "names/utf8.h"

namespace {

using Args = std::vector<std::string>;

void expectWithin80Columns(const Args& args, Language language) {
    const CliRun run = runCli(args, false, "", language);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(displayWidth(line), 80) << line;
}

TEST(LineWidth, RecipesAndFuseOfEveryDemonWithin80Columns) {
    // Every kind's line: made, without demon combinations, all beyond the
    // limit, too low a level total, no recipes, not fused.
    const Args variants[] = {{}, {"--limit", "1"}, {"--max-level", "1"}};
    for (const Language language : {Language::English, Language::Japanese})
        for (const DemonId demon : allDemons()) {
            SCOPED_TRACE(labelOf(demon));
            for (const Args& variant : variants) {
                Args args{"recipes", labelOf(demon)};
                args.insert(args.end(), variant.begin(), variant.end());
                expectWithin80Columns(args, language);
            }
            expectWithin80Columns({"fuse", labelOf(demon)}, language);
        }
}

}  // namespace

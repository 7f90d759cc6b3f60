/*
 * Constant tables of commands, options and exit statuses, with small questions asked of them. An
 * option's row joins its spelling to a field of Invocation through a member pointer, and to its
 * command by that command's name, so both tables must spell the name alike. Rows are filled by
 * position, which ties them to the order of the structs' fields. The tables are inline constants:
 * a row has one address in the whole program, and the pointers that the lookups return stay valid
 * for the whole run.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/fusion_plan.h"
#include "cli/invocation.h"
#include "data/roster.h"

// Every command and option of ketrim-cli, once: parsing, completion, --help
// and the manual page's SYNOPSIS and OPTIONS are made from these tables.

enum class OptionValue {
    None,    // a switch
    // Both ends are accepted: with 1 and kMaxLevel, 1 and 99 pass while 0 and 100 are wrong usage.
    Number,  // a whole number from `least` to `most`
    Name,    // a demon's name
    // One mention takes several names, so a name meant as an operand must stand before the option
    // or after another one.
    Names,   // demons' names, up to the next option
    File,    // a path, or - for standard input: the shells complete file names
    // The accepted words are in the row itself, so a new choice needs no new kind.
    Choice,  // one of `choices`
};

// Where parsing puts an option's value: a switch sets its flag, a number or a
// choice replaces, a name is added, and an optional list tells that the
// option was given even with no names.
using OptionStore = std::variant<bool Invocation::*, int Invocation::*, std::optional<int> Invocation::*, std::string Invocation::*,
                                 std::vector<std::string> Invocation::*, std::optional<std::vector<std::string>> Invocation::*>;

// The rows of kOptions give these fields in this order without naming them. A new field belongs at
// the end with a default, as shortName has, or the values of the existing rows move into the wrong
// fields.
struct OptionSpec {
    std::string_view name;
    // A pointer to a member, not to an object: the table can be a constant, and one row serves
    // whichever Invocation is being filled. The variant's alternative tells the field's type.
    OptionStore store;
    // Compared as text with CommandSpec::name. With a spelling that no command has, the option
    // would belong to no command, as only an empty text stands for all of them.
    std::string_view command;  // the one command it goes with; empty for any
    // Says what may follow the option and must suit `store`: a switch goes with a bool member, a
    // number with an int or an optional int.
    OptionValue value;
    // Empty for a switch; ends in ... for the kind that takes several names.
    std::string_view valueEnglish;  // how --help names the value
    std::string_view valueJapanese;
    // Whether the option may be given again. It is false for --have and --keep although they take
    // several names, because one mention takes all the names that follow.
    bool repeats = false;
    // Meaningful for Number rows; the other kinds leave all three numbers 0.
    int least = 0;  // a number's range, and its default where it has one
    int most = 0;
    // 0 stands for no default. This cannot be confused with a real one, as every number in the
    // table starts at 1.
    int byDefault = 0;
    // One space between words and none at the ends: the first choice is found by cutting at the
    // first space, so "auto always never" gives "auto".
    std::string_view choices;  // a choice's values, separated by spaces
    // The lines are broken by hand. A test holds every line of --help to 80 columns in both
    // languages, the indentation and the option's name included, so a longer text needs its own
    // '\n'.
    std::string_view helpEnglish;  // lines separated by '\n'
    std::string_view helpJapanese;
    // A raw string, so that roff's \- needs no second backslash. roff knows a macro such as .I by
    // the dot in the first column, so the continued lines in the table must not be indented.
    std::string_view manual;  // the manual page's paragraph, in roff
    // Last and with a default, so that a row without a short form can leave it out; --help alone
    // gives one.
    std::string_view shortName = "";
};

// Filled by position like OptionSpec; `actions` is last with a default, since party is the one
// command that has any.
struct CommandSpec {
    std::string_view name;
    std::string_view operandsEnglish;
    std::string_view operandsJapanese;
    // Both bounds are accepted counts. plan has 0 because --all needs no target and --party can
    // bring the names; plan with nothing at all is still wrong usage, so these bounds are not the
    // whole check of a command's operands.
    std::size_t leastOperands;
    std::size_t mostOperands;
    std::string_view helpEnglish;
    std::string_view helpJapanese;
    // For party, "add remove": the first operand is then an action and the names come after it.
    std::string_view actions = "";  // what the first operand may be, separated by spaces; empty for any
};

// The largest std::size_t. No count of operands exceeds it, so a comparison with mostOperands
// needs no special case for a command without an upper bound.
inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

// The size comes from the rows, so commandNamed and the tests' loops take in a new row by
// themselves. A new command's name must also appear in the synopsis of both manual pages and in
// the description of the Japanese one, which the tests look up.
inline constexpr CommandSpec kCommands[] = {
    {"recipes", "NAME", "名前", 1, 1,
     "every way to make the demon NAME, as the window shows them: the level\n"
     "bounds, each race combination, and every pair or triple of demons in\n"
     "range; two-body and three-body unless --two or --three says which",
     "悪魔「名前」の作り方をすべて、ウィンドウと同じ形で表示します。\n"
     "素材のレベル合計の範囲、種族組み合わせ、範囲に入る悪魔の\n"
     "組み合わせを表示します。--two も --three もなければ\n2身合体と3身合体の両方です"},
    {"fuse", "NAME [NAME [NAME]]", "名前 [名前 [名前]]", 1, 3,
     "what two or three demons fuse into; with one demon, what it makes\n"
     "with every other demon by two-body fusion",
     "2体か3体の悪魔の合体結果を表示します。1体だけなら、2身合体で\n"
     "ほかの各悪魔と何ができるかを表示します"},
    {"demons", "[RACE]", "[種族]", 0, 1, "the roster: every race, or the race RACE",
     "悪魔の一覧を、全種族または指定した種族について表示します"},
    {"chart", "[RACE]", "[種族]", 0, 1,
     "the two-body race chart: for each race, the race it fuses into with\n"
     "each other race; with RACE, that race's row, with the pairs that\nmake nothing",
     "2身合体の種族表を表示します。各種族がほかの各種族と何になるかを\n"
     "示します。種族を指定すれば、その種族の行を、何にもならない\n組み合わせも含めて示します"},
    {"plan", "[TARGET] NAME...", "[合体先] 名前...", 0, kAnyNumber,
     "the fewest fusions from the party NAME... to TARGET, each demon\nused once",
     "手持ちの悪魔 (名前...) から合体先を作る、合体回数が最も少ない\n"
     "手順を表示します。各悪魔は1回だけ使います"},
    {"party", "[add NAME... | remove NAME...]", "[add 名前... | remove 名前...]", 0, kAnyNumber,
     "the party kept for plan and recipes --have-party: shown, or NAME...\n"
     "added to it or removed from it",
     "plan と recipes --have-party が使う、保存した手持ちを表示します。\n"
     "add で名前...を加え、remove で取り除きます",
     "add remove"},
};

// A number's range stands twice in a row: as values that are checked, and in words in the manual
// paragraph. --level takes its upper bound from kMaxLevel, but its paragraph spells out "1 to 99";
// --max-fusions spells out "1 to 6, default 4". When a constant changes, the words must change
// with it, and a test compares the two.
inline constexpr OptionSpec kOptions[] = {
    {"--two", &Invocation::two, "recipes", OptionValue::None, "", "", false, 0, 0, 0, "", "only two-body fusion", "2身合体だけ",
     R"roff(Only two-body fusion.)roff"},
    {"--three", &Invocation::three, "recipes", OptionValue::None, "", "", false, 0, 0, 0, "", "only three-body fusion", "3身合体だけ",
     R"roff(Only three-body fusion. With neither or both, both kinds.)roff"},
    {"--max-level", &Invocation::maxLevel, "recipes", OptionValue::Number, "N", "N", false, 1, kMaxLevel, 0, "",
     "only materials of level N or below, as fusion\ncounts levels", "合体で数えるレベルが N 以下の素材だけ",
     R"roff(Only materials of level
.I N
or below (1 to 99), as fusion counts levels.)roff"},
    {"--with", &Invocation::with, "recipes", OptionValue::Name, "NAME", "名前", true, 0, 0, 0, "", "only combinations that use NAME (may repeat)",
     "その悪魔を使う組み合わせだけ (繰り返し可)",
     R"roff(Only combinations that use
.IR NAME ;
may be given again.)roff"},
    {"--without", &Invocation::without, "recipes", OptionValue::Name, "NAME", "名前", true, 0, 0, 0, "", "no combinations that use NAME (may repeat)",
     "その悪魔を使わない組み合わせだけ (繰り返し可)",
     R"roff(No combinations that use
.IR NAME ;
may be given again.)roff"},
    {"--have", &Invocation::have, "recipes", OptionValue::Names, "NAME...", "名前...", false, 0, 0, 0, "",
     "only combinations made entirely of these demons;\na name given twice is two of it",
     "素材がすべてこれらの悪魔である組み合わせ\nだけ。同じ名前を2回書けば2体",
     R"roff(Only combinations made entirely of these demons; a name given twice is two of
it. Takes the names that follow, up to the next option.)roff"},
    {"--have-file", &Invocation::haveFiles, "recipes", OptionValue::File, "FILE", "ファイル", true, 0, 0, 0, "",
     "the same, the names read from a file as\n--party reads one (may repeat)",
     "--have と同じで、名前を --party と同じ形の\nファイルから読む (繰り返し可)",
     R"roff(The same, with the names read from
.I FILE
as
.B \-\-party
reads it; may be given again, and beside
.BR \-\-have .)roff"},
    {"--have-party", &Invocation::haveParty, "recipes", OptionValue::None, "", "", false, 0, 0, 0, "",
     "the same, the demons of the party kept by\nketrim-cli party", "--have と同じで、ketrim-cli party で\n保存した手持ちの悪魔",
     R"roff(The same, with the party kept by
.B ketrim\-cli party
(see FILES); beside
.B \-\-have
and
.BR \-\-have\-file .)roff"},
    {"--sort", &Invocation::sort, "recipes", OptionValue::Choice, "level", "level", false, 0, 0, 0, "level",
     "the lowest highest-level material first, then\nby total", "最も高い素材のレベルが低い順、次に\nレベル合計の順",
     R"roff(Demon combinations with the lowest highest-level material first, then by
level total; race combinations by their first.)roff"},
    {"--limit", &Invocation::limit, "recipes", OptionValue::Number, "N", "N", false, 1, 100000, 0, "",
     "at most N demon combinations in all, after\nsorting", "並べたあと、悪魔の組み合わせを\n全部で N 通りまで",
     R"roff(At most
.I N
demon combinations in all (1 to 100000): the first in order, or with
.B \-\-sort level
the lowest.)roff"},
    {"--missing", &Invocation::missing, "recipes", OptionValue::Number, "N", "N", false, 1, 2, 0, "",
     "with --have: only combinations that need exactly\nN demons more, each row naming them",
     "--have と一緒に: ほかにちょうど N 体必要な\n組み合わせだけ。各行に足りない悪魔を\n示す",
     R"roff(With
.B \-\-have
or
.BR \-\-have\-file :
only combinations that need exactly
.I N
demons (1 to 2) besides those, counted as
.B \-\-have
counts them; each row names the demons missing. With
.BR \-\-json ,
"missing_fusions" gives, for each, the fewest fusions a plan from them
makes it in, the row's other materials kept, or null.)roff"},
    {"--from-level", &Invocation::fromLevel, "demons", OptionValue::Number, "N", "N", false, 1, kMaxLevel, 0, "",
     "only demons of level N or above, as fusion counts\nlevels", "合体で数えるレベルが N 以上の悪魔だけ",
     R"roff(Only demons of level
.I N
or above (1 to 99), as fusion counts levels.)roff"},
    {"--to-level", &Invocation::toLevel, "demons", OptionValue::Number, "N", "N", false, 1, kMaxLevel, 0, "",
     "only demons of level N or below, as fusion counts\nlevels", "合体で数えるレベルが N 以下の悪魔だけ",
     R"roff(Only demons of level
.I N
or below (1 to 99), as fusion counts levels.)roff"},
    {"--name", &Invocation::name, "demons", OptionValue::Name, "TEXT", "文字列", false, 0, 0, 0, "",
     "only demons whose name or label starts with TEXT,\nread as names are (hiragana, half-width)",
     "名前かラベルが文字列で始まる悪魔だけ (ひらがな、\n半角でも可)",
     R"roff(Only demons whose name or label starts with
.IR TEXT ,
compared as names are: full-width and half-width, either case, hiragana as
katakana.)roff"},
    {"--all", &Invocation::all, "plan", OptionValue::None, "", "", false, 0, 0, 0, "",
     "no TARGET: every demon the party NAME... can\nmake, the strongest first, each with its first\nplan",
     "合体先を指定せず、手持ち (名前...) で作れる悪魔を\nすべて強い順に、それぞれ最初の手順とともに\n表示する",
     R"roff(Instead of one target, every demon not in the party that a plan makes within
the limits: the highest counted level first, then the fewest fusions, then the
fewest party demons, then roster order; each with its first plan, as
.B plan
gives it for that demon, and at the end how many demons are beyond reach.)roff"},
    {"--level", &Invocation::level, "plan", OptionValue::Number, "N", "N", false, 1, kMaxLevel, 0, "", "no fusion makes a demon above level N",
     "レベル N を超える悪魔を作らない",
     R"roff(No fusion of the plan makes a demon above level
.I N
(1 to 99). Party demons may be of any level.)roff"},
    {"--max-fusions", &Invocation::maxFusions, "plan", OptionValue::Number, "K", "K", false, 1, kMostPlanFusions, 4, "", "at most K fusions",
     "合体は K 回まで",
     R"roff(At most
.I K
fusions (1 to 6, default 4).)roff"},
    {"--plans", &Invocation::plans, "plan", OptionValue::Number, "N", "N", false, 1, kMostPlans, 3, "", "the N best plans", "上位 N 通り",
     R"roff(The
.I N
best plans (1 to 20, default 3).)roff"},
    {"--party", &Invocation::partyFiles, "plan", OptionValue::File, "FILE", "ファイル", true, 0, 0, 0, "",
     "more of the party, one name a line; - reads\nstandard input; empty lines and lines starting\nwith # are skipped",
     "手持ちの続き。1行に1体で、- は標準入力を\n読み、空行と # で始まる行は読み飛ばす",
     R"roff(More of the party, one name a line;
.B \-
reads standard input.
.B #
starts a comment to the end of its line; empty lines are skipped. A party
holds at most 1000 demons however many files give them; a file is at most
1 MiB, a line at most 256 bytes; a file that names no demon is no party.)roff"},
    {"--keep", &Invocation::keep, "plan", OptionValue::Names, "NAME...", "名前...", false, 0, 0, 0, "",
     "party demons that no plan may use up", "どの手順でも素材にしない手持ちの悪魔",
     R"roff(Party demons that no plan may use up; they stay in what each plan leaves. A
name given twice keeps two of it. Takes the names that follow, up to the next
option.)roff"},
    {"--json", &Invocation::json, "", OptionValue::None, "", "", false, 0, 0, 0, "", "one JSON value on standard output instead of text",
     "結果を JSON で標準出力に出力",
     R"roff(One JSON value on standard output instead of text.)roff"},
    {"--color", &Invocation::colour, "", OptionValue::Choice, "WHEN", "WHEN", false, 0, 0, 0, "auto always never",
     "bold headings: auto (at a terminal, unless NO_COLOR or\nTERM=dumb), always or never",
     "見出しを太字にするか: auto (端末なら太字。NO_COLOR か\nTERM=dumb のときはしない)、always、never",
     R"roff(Bold headings:
.B auto
(the default: when standard output is a terminal, unless
.B NO_COLOR
is set and not empty or
.B TERM
is
.BR dumb ),
.BR always " or " never .)roff"},
    {"--no-pager", &Invocation::noPager, "", OptionValue::None, "", "", false, 0, 0, 0, "", "never through a pager",
     "ページャを使わない",
     R"roff(Never through a pager. At a terminal an answer goes through the pager that
.B PAGER
names, or
.B less \-FRX
where it is not set; never where standard output is a pipe or a file.)roff"},
    {"--help", &Invocation::help, "", OptionValue::None, "", "", false, 0, 0, 0, "",
     "this help; after a command, that command's only", "このヘルプ。コマンドのあとなら、そのコマンドの分だけ",
     R"roff(The usage, wherever the option stands.)roff", "-h"},
    {"--version", &Invocation::version, "", OptionValue::None, "", "", false, 0, 0, 0, "", "the version", "バージョン",
     R"roff(The version, wherever the option stands.)roff"},
};

// Null when no option has the name. The whole text is compared, dashes included, so for --party=-
// the part from the equals sign on must be cut off before the lookup.
const OptionSpec* optionNamed(std::string_view name);

// --help and --version: answered wherever they stand, in place of the command.
inline bool answersAlone(const OptionSpec& option) {
    // Recognised by the field they set, not by their spelling. Two variants are equal when they
    // hold the same alternative and the same member pointer, hence the wrapping in OptionStore
    // before comparing.
    return option.store == OptionStore(&Invocation::help) || option.store == OptionStore(&Invocation::version);
}

// Whether a command's synopsis shows the option: its own, and everyone's
// but those that answer alone.
inline bool inSynopsisOf(const OptionSpec& option, std::string_view command) {
    // For plan, --level is shown as its own and --json as everyone's; --sort belongs to recipes
    // and --help answers alone, so both are left out.
    return option.command == command || (option.command.empty() && !answersAlone(option));
}
// Null when no command has exactly this name; a beginning of a name is not enough.
const CommandSpec* commandNamed(std::string_view name);

// Filled by position. `english` and `japanese` are short texts broken with '\n', `manual` a whole
// roff paragraph.
struct ExitStatusSpec {
    int status;
    std::string_view english;
    std::string_view japanese;
    std::string_view manual;  // the manual page's paragraph, in roff
};

// The line between 1 and 2 is whether the request itself is well formed: a name that fits several
// demons gives 1, a number out of range gives 2. A plan that does not exist is an answer and gives
// 0, so a script has to read the output to tell it from a plan.
inline constexpr ExitStatusSpec kExitStatuses[] = {
    {0, "answered", "正常終了", R"roff(An answer, also "no plan".)roff"},
    {1, "a name that fits no demon or several, a party file that cannot be\nread, or an answer that cannot be written",
     "名前に当てはまる悪魔がいないか複数いる、手持ちのファイルを\n読めない、または結果を出力できない",
     R"roff(A name that fits no demon or several, a party file that cannot be read, or an
answer that cannot be written.)roff"},
    {2, "wrong usage", "使い方の誤り", R"roff(Wrong usage, also an argument that is not UTF-8 text.)roff"},
};

#include "cli/command_line.h"

#include <fstream>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/forward_fusion.h"
#include "analysis/fusion_plan.h"
#include "cli/demon_names.h"
#include "cli/json_output.h"
#include "cli/recipe_report.h"
#include "cli/text_output.h"
#include "cli/utf8.h"
#include "ketrim_version.h"

namespace {

constexpr std::string_view kUsage =
    "usage: ketrim-cli recipes NAME [--two] [--three] [--max-level N] [--with NAME]... [--without NAME]... [--json]\n"
    "       ketrim-cli fuse NAME NAME [NAME] [--json]\n"
    "       ketrim-cli demons [RACE] [--json]\n"
    "       ketrim-cli plan TARGET NAME... [--level N] [--max-fusions K] [--plans N] [--party FILE] [--json]\n"
    "       ketrim-cli --help | --version\n"
    "\n"
    "  recipes  every way to make the demon NAME, as the window shows them: the level\n"
    "           bounds, each race combination, and every pair or triple of demons in range;\n"
    "           two-body and three-body unless --two or --three says which\n"
    "             --max-level N   only materials of level N or below (1 to 99)\n"
    "             --with NAME     only combinations that use NAME (may repeat)\n"
    "             --without NAME  no combinations that use NAME (may repeat)\n"
    "  fuse     what two or three demons fuse into\n"
    "  demons   the roster: every race, or the race RACE\n"
    "  plan     the fewest fusions from the party NAME... to TARGET, each demon used once\n"
    "             --level N        no fusion makes a demon above level N (1 to 99)\n"
    "             --max-fusions K  at most K fusions (1 to 6, default 4)\n"
    "             --plans N        the N best plans (1 to 20, default 3)\n"
    "             --party FILE     more of the party, one name a line ('-': standard input;\n"
    "                              empty lines and lines starting with # are skipped)\n"
    "  --json   one JSON value on standard output instead of text\n"
    "\n"
    "A NAME is a demon's name (トール) or label (LV58トール), or the start of either\n"
    "if only one demon has it; hiragana reads as katakana. A RACE is a race name (鬼神).\n";

struct UsageError {
    std::string message;
};

struct BadInput {
    std::string message;
};

// Typed text echoed back, with control characters made visible.
std::string quoted(std::string_view typed) {
    std::string shown = "'";
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown + "'";
}

template <class Found, class Describe>
std::string candidateList(const std::vector<Found>& candidates, Describe describe) {
    constexpr std::size_t kMostShown = 8;
    std::string list;
    for (std::size_t k = 0; k < candidates.size() && k < kMostShown; ++k) list += (k > 0 ? ", " : "") + describe(candidates[k]);
    if (candidates.size() > kMostShown) list += ", and " + std::to_string(candidates.size() - kMostShown) + " more";
    return list;
}

DemonRef demonNamed(std::string_view typed) {
    const Match<DemonRef> match = findDemon(typed);
    if (match.found) return match.value;
    auto describe = [](DemonRef demon) { return std::string(labelOf(demon)); };
    if (match.ambiguous)
        throw BadInput{quoted(typed) + " fits " + std::to_string(match.candidates.size()) +
                       " demons: " + candidateList(match.candidates, describe)};
    std::string message = "no demon is named " + quoted(typed);
    if (!match.candidates.empty()) message += "; did you mean " + candidateList(match.candidates, describe) + "?";
    throw BadInput{message};
}

RaceId raceNamed(std::string_view typed) {
    const Match<RaceId> match = findRace(typed);
    if (match.found) return match.value;
    std::string message = "no race is named " + quoted(typed);
    if (!match.candidates.empty())
        message += "; did you mean " + candidateList(match.candidates, [](RaceId race) { return std::string(RaceNames[race]); }) + "?";
    throw BadInput{message};
}

// Every option: whether it takes a value, and the one command it goes with
// (none: any command).
struct OptionRule {
    std::string_view name;
    bool takesValue;
    std::string_view command;
};

constexpr OptionRule kOptions[] = {
    {"--help", false, ""},          {"-h", false, ""},
    {"--version", false, ""},       {"--json", false, ""},
    {"--two", false, "recipes"},    {"--three", false, "recipes"},
    {"--max-level", true, "recipes"}, {"--with", true, "recipes"},
    {"--without", true, "recipes"}, {"--level", true, "plan"},
    {"--max-fusions", true, "plan"}, {"--plans", true, "plan"},
    {"--party", true, "plan"},
};

// The words of a command line once its options are read.
struct Invocation {
    std::vector<std::string> words;  // the command, then its operands
    bool help = false;
    bool version = false;
    bool json = false;
    bool two = false;
    bool three = false;
    std::optional<int> maxLevel;
    std::vector<std::string> with;
    std::vector<std::string> without;
    std::optional<int> level;
    int maxFusions = 4;
    int plans = 3;
    std::vector<std::string> partyFiles;
    std::vector<const OptionRule*> commandOptions;  // given, each for one command only
};

// A whole number from `least` to `most` (1 or more, at most two digits), in
// decimal digits only, leading zeros allowed.
int numberArgument(std::string_view option, std::string_view text, int least, int most) {
    const std::string wanted = std::string(option) + " takes a whole number from " + std::to_string(least) + " to " +
                               std::to_string(most) + ", not " + quoted(text);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) throw UsageError{wanted};
    const std::size_t digits = text.find_first_not_of('0');
    if (digits == std::string_view::npos || text.size() - digits > 2) throw UsageError{wanted};
    const int number = std::stoi(std::string(text.substr(digits)));
    if (number < least || number > most) throw UsageError{wanted};
    return number;
}

Invocation parse(std::span<const std::string> args) {
    Invocation invocation;
    bool operandsOnly = false;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (operandsOnly || arg.size() < 2 || arg[0] != '-') {
            invocation.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string option = arg.substr(0, equals);
        const OptionRule* rule = nullptr;
        for (const OptionRule& known : kOptions)
            if (known.name == option) rule = &known;
        if (rule == nullptr) throw UsageError{"unknown option " + quoted(option)};
        if (equals != std::string::npos && !rule->takesValue) throw UsageError{option + " takes no value"};
        std::string value;
        if (rule->takesValue) {
            if (equals != std::string::npos) value = arg.substr(equals + 1);
            else if (at + 1 < args.size()) value = args[++at];
            else throw UsageError{option + " needs a value"};
        }
        if (option == "--help" || option == "-h") invocation.help = true;
        else if (option == "--version") invocation.version = true;
        else if (option == "--json") invocation.json = true;
        else if (option == "--two") invocation.two = true;
        else if (option == "--three") invocation.three = true;
        else if (option == "--max-level") invocation.maxLevel = numberArgument(option, value, 1, 99);
        else if (option == "--with") invocation.with.push_back(value);
        else if (option == "--without") invocation.without.push_back(value);
        else if (option == "--level") invocation.level = numberArgument(option, value, 1, 99);
        else if (option == "--max-fusions") invocation.maxFusions = numberArgument(option, value, 1, kMostPlanFusions);
        else if (option == "--plans") invocation.plans = numberArgument(option, value, 1, 20);
        else if (option == "--party") invocation.partyFiles.push_back(value);
        if (!rule->command.empty()) invocation.commandOptions.push_back(rule);
    }
    return invocation;
}

void expectOperands(const Invocation& invocation, std::size_t least, std::size_t most) {
    const std::size_t operands = invocation.words.size() - 1;
    if (operands < least) throw UsageError{invocation.words[0] + ": missing argument"};
    if (operands > most) throw UsageError{invocation.words[0] + ": too many arguments"};
}

void recipes(const Invocation& invocation, std::ostream& out, bool colour) {
    expectOperands(invocation, 1, 1);
    const DemonRef target = demonNamed(invocation.words[1]);
    RecipeFilter filter{invocation.maxLevel, {}, {}};
    for (const std::string& name : invocation.with) filter.with.push_back(demonNamed(name));
    for (const std::string& name : invocation.without) filter.without.push_back(demonNamed(name));

    const bool both = invocation.two == invocation.three;
    std::vector<KindReport> kinds;
    for (const int materials : {2, 3}) {
        if (!both && (materials == 2) != invocation.two) continue;
        kinds.push_back(recipesOf(target, materials));
        applyFilter(kinds.back(), filter);
    }
    invocation.json ? writeRecipesJson(out, target, kinds) : writeRecipesText(out, target, kinds, colour);
}

void fuse(const Invocation& invocation, std::ostream& out, bool colour) {
    expectOperands(invocation, 2, 3);
    std::vector<DemonRef> materials;
    for (std::size_t k = 1; k < invocation.words.size(); ++k) materials.push_back(demonNamed(invocation.words[k]));
    const FusionOutcome outcome = ::fuse(kRoster, materials);
    std::optional<DemonRef> result;
    if (outcome.slot) result = DemonRef{*outcome.race, *outcome.slot};
    invocation.json ? writeFuseJson(out, materials, outcome.race, result)
                    : writeFuseText(out, materials, outcome.race, result, colour);
}

void demons(const Invocation& invocation, std::ostream& out, bool colour) {
    expectOperands(invocation, 0, 1);
    std::vector<RaceId> races;
    if (invocation.words.size() == 2) {
        races.push_back(raceNamed(invocation.words[1]));
    } else {
        // Every race that has demons: 合体不能 has none.
        for (RaceId race = 0; race < kRaceEnd; ++race) races.push_back(race);
    }
    invocation.json ? writeDemonsJson(out, races) : writeDemonsText(out, races, colour);
}

// The names of a party file, one a line; a bad one is reported with its line.
void readPartyFile(const std::string& path, std::istream& standardInput, std::vector<DemonRef>& party) {
    std::ifstream file;
    if (path != "-") {
        file.open(path);
        if (!file) throw BadInput{"cannot read the party file " + quoted(path)};
    }
    std::istream& lines = path == "-" ? standardInput : file;
    const std::string shownPath = path == "-" ? std::string("standard input") : quoted(path);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (!decodeUtf8(line)) throw BadInput{shownPath + " line " + std::to_string(number) + " is not valid UTF-8 text"};
        try {
            party.push_back(demonNamed(line));
        } catch (const BadInput& error) {
            throw BadInput{shownPath + " line " + std::to_string(number) + ": " + error.message};
        }
    }
    if (lines.bad()) throw BadInput{"cannot read the party file " + shownPath};
}

void plan(const Invocation& invocation, std::istream& in, std::ostream& out, bool colour) {
    if (invocation.words.size() < 2) throw UsageError{"plan: missing argument"};
    PlanRequest request;
    request.roster = kRoster;
    request.target = demonNamed(invocation.words[1]);
    for (std::size_t k = 2; k < invocation.words.size(); ++k) request.party.push_back(demonNamed(invocation.words[k]));
    for (const std::string& path : invocation.partyFiles) readPartyFile(path, in, request.party);
    request.level = invocation.level;
    request.maxFusions = invocation.maxFusions;
    request.plans = invocation.plans;
    const std::vector<FusionPlan> plans = planFusions(request);
    if (invocation.json) {
        writePlanJson(out, request, plans);
        return;
    }
    std::optional<NoPlanHint> hint;
    if (plans.empty()) hint = hintForNoPlan(request);
    writePlanText(out, request, plans, hint, colour);
}

}  // namespace

int runCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err, bool colour) {
    for (std::size_t k = 0; k < args.size(); ++k)
        if (!decodeUtf8(args[k])) {
            err << "ketrim-cli: argument " << k + 1 << " is not valid UTF-8 text\n";
            return 1;
        }
    try {
        const Invocation invocation = parse(args);
        if (invocation.help) {
            out << kUsage;
            return 0;
        }
        if (invocation.version) {
            out << "ketrim-cli " << KETRIM_VERSION_TEXT << '\n';
            return 0;
        }
        if (invocation.words.empty()) throw UsageError{"a command is needed"};
        const std::string& command = invocation.words[0];
        for (const OptionRule* rule : invocation.commandOptions)
            if (rule->command != command) throw UsageError{std::string(rule->name) + " goes with " + std::string(rule->command) + " only"};
        if (command == "recipes") recipes(invocation, out, colour);
        else if (command == "fuse") fuse(invocation, out, colour);
        else if (command == "demons") demons(invocation, out, colour);
        else if (command == "plan") plan(invocation, in, out, colour);
        else throw UsageError{"unknown command " + quoted(command)};
        return 0;
    } catch (const UsageError& error) {
        err << "ketrim-cli: " << error.message << '\n' << kUsage;
        return 2;
    } catch (const BadInput& error) {
        err << "ketrim-cli: " << error.message << '\n';
        return 1;
    }
}

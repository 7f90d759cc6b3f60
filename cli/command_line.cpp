/*
 * Turns the arguments of one ketrim-cli run into an answer on the output stream, or into a
 * complaint and an exit status. runCommandLine tokenizes the arguments, lets parse fill an
 * Invocation from the option table, then hands it to the function of the command named by its
 * first operand. That function resolves names, asks the analysis or report code for an answer and
 * writes it as text or JSON. Trouble travels as a thrown UsageError or BadInput, caught only at
 * the end of runCommandLine. The commands share one Answering, whose output passes through
 * PagedBuffer. The remaining functions work out language, pager, colour and party path from
 * environment values passed in.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <streambuf>
#include <istream>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/forward_fusion.h"
#include "analysis/fusion_plan.h"
#include "analysis/no_plan_hint.h"
#include "analysis/party_makes.h"
#include "cli/completion.h"
#include "cli/help_text.h"
#include "cli/options.h"
#include "cli/text_output.h"
#include "cli/tokens.h"
#include "ketrim_version.h"
#include "names/demon_names.h"
#include "names/utf8.h"
#include "report/echoed.h"
#include "report/json_output.h"
#include "report/messages.h"
#include "report/party.h"
#include "report/recipe_query.h"
#include "report/roster_query.h"
#include "report/shown_labels.h"
#include "report/whole_number.h"

namespace {

// Thrown for a command line of the wrong shape. runCommandLine adds a pointer to --help and
// returns 2.
struct UsageError {
    std::string message;
};

// Thrown where the command line is well formed but a name, file or count in it cannot be used.
// runCommandLine prints the message alone and returns 1, so the choice between the two types
// decides the exit status.
struct BadInput {
    std::string message;
};

// Returns only on a found match. Anything else leaves by BadInput, so callers can use the result
// unchecked.
DemonId demonNamed(const Words& words, std::string_view typed) {
    const Match<DemonId> match = findDemon(typed);
    if (!match.found) throw BadInput{demonNameProblem(words, typed, match)};
    return match.value;
}

// The end marker is refused before the search and gets a message of its own, so it never reaches
// findRace.
RaceId raceNamed(const Words& words, std::string_view typed) {
    if (namesTheEndMarker(typed)) throw BadInput{endMarkerProblem(words, typed)};
    const Match<RaceId> match = findRace(typed);
    if (!match.found) throw BadInput{raceNameProblem(words, typed, match)};
    return match.value;
}

// A whole number from `least` to `most`, as wholeNumberIn reads it.
int numberArgument(const Words& words, std::string_view option, std::string_view typed, int least, int most) {
    // The test is whether a number was read, not whether it is nonzero: a typed 0 is returned like
    // any other number when the range allows it.
    if (const std::optional<int> number = wholeNumberIn(typed, least, most)) return *number;
    throw UsageError{words("{0} takes a whole number from {1} to {2}, not {3}", "{0} には {1} から {2} までの整数を指定してください。{3}は使えません",
                           {option, std::to_string(least), std::to_string(most), echoed(typed, words)})};
}

// Whether `value` is one of the words of `list`, separated by spaces.
bool isWordOf(std::string_view list, std::string_view value) {
    // Whole words are compared, so "al" does not match in "auto always never". With no space left,
    // substr takes the rest of the list, and the empty view then ends the loop.
    for (std::string_view rest = list; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        if (rest.substr(0, space) == value) return true;
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    // An empty list has no words, so every value is refused.
    return false;
}

// "level", "auto, always or never".
std::string choiceList(const Words& words, const OptionSpec& option) {
    // The words are collected first because the joining below must know which one is last.
    std::vector<std::string_view> choices;
    for (std::string_view rest = option.choices; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        choices.push_back(rest.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    std::string list;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        // For three choices, k = 1 gets ", " and k = 2, where k + 1 equals the size, gets " or ".
        // Japanese uses the same mark in both places.
        if (k > 0) list += k + 1 == choices.size() ? words(" or ", "、") : words(", ", "、");
        list += choices[k];
    }
    return list;
}

// Each value where its row says, a number once read as one.
void store(Invocation& invocation, const OptionSpec& option, std::string_view value, std::optional<int> number) {
    // One overload for each type of member an option can point at; the type alone decides what
    // giving the option does. A flag ignores the value, a plain string is overwritten so the last
    // one given wins, and lists grow with each value.
    struct Storing {
        Invocation& invocation;
        std::string_view value;
        std::optional<int> number;
        void operator()(bool Invocation::*flag) const { invocation.*flag = true; }
        // Without a number the field keeps what it holds, which is the default set by defaults().
        void operator()(int Invocation::*field) const { invocation.*field = number.value_or(invocation.*field); }
        void operator()(std::optional<int> Invocation::*field) const { invocation.*field = number; }
        void operator()(std::string Invocation::*field) const { invocation.*field = value; }
        void operator()(std::vector<std::string> Invocation::*list) const { (invocation.*list).emplace_back(value); }
        // Dereferences the optional without a check: parse must have created the list before it
        // calls store.
        void operator()(std::optional<std::vector<std::string>> Invocation::*list) const {
            (invocation.*list)->emplace_back(value);
        }
    };
    // A new type of member in OptionStore needs an overload in Storing, or this visit does not
    // compile.
    std::visit(Storing{invocation, value, number}, option.store);
}

// What the table gives before anything is typed: the numbers' defaults, and
// an optional list present once its option is given.
Invocation defaults() {
    Invocation invocation;
    // Only plain int members get a default here. An std::optional<int> stays empty, which is how
    // recipes tells a --missing or limit that was not given from one that was.
    for (const OptionSpec& option : kOptions)
        if (const auto* field = std::get_if<int Invocation::*>(&option.store)) invocation.**field = option.byDefault;
    return invocation;
}

// Walks the tokens in order and throws at the first one that does not fit, so only one complaint
// is made for each run. Operands collect in invocation.words, the command first. That the command
// exists, and that the options belong to it, is left to runCommandLine.
Invocation parse(const Words& words, const std::vector<Token>& tokens) {
    Invocation invocation = defaults();
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::EndOfOptions) continue;
        if (token.kind == Token::Kind::Operand) {
            invocation.words.emplace_back(token.name);
            continue;
        }
        const std::string option(token.name);
        const OptionSpec* known = token.option;
        // This must stay ahead of the checks below, which read the option's row through `known`.
        if (known == nullptr) throw UsageError{words("unknown option {0}", "{0}というオプションはありません", {echoed(option, words)})};
        // Catches a value attached to a flag's own word. Without this the value would be dropped
        // or wrongly stored.
        if (token.valueInWord && known->value == OptionValue::None)
            throw UsageError{words("{0} takes no value", "{0} には値を指定できません", {option})};
        if (token.missingValue) throw UsageError{words("{0} needs a value", "{0} には値が必要です", {option})};
        // Creates the list even if no value follows, so that an option given with nothing differs
        // from one not given. A list already there is kept, and a repeated option adds to it.
        if (const auto* list = std::get_if<std::optional<std::vector<std::string>> Invocation::*>(&known->store))
            if (!(invocation.**list)) (invocation.**list).emplace();
        // A flag is stored here, with an empty value that its overload ignores.
        if (known->value == OptionValue::None) store(invocation, *known, "", std::nullopt);
        for (const std::string_view value : token.values) {
            std::optional<int> number;
            // The range comes from the option's row, so the commands can use the number without
            // testing it again.
            if (known->value == OptionValue::Number) number = numberArgument(words, option, value, known->least, known->most);
            if (known->value == OptionValue::Choice && !isWordOf(known->choices, value))
                throw UsageError{words("{0} takes {1}, not {2}", "{0} に指定できるのは {1} のどれかです。{2}は使えません",
                                       {option, choiceList(words, *known), echoed(value, words)})};
            store(invocation, *known, value, number);
        }
        // The row is recorded rather than checked at once, because the command word may come after
        // the option.
        invocation.given.push_back(known);
    }
    return invocation;
}

// Requires that words[0] names a known command, since the result of commandNamed is dereferenced
// unchecked. The commands that call this are reached only once runCommandLine has matched their
// name.
void expectOperands(const Words& words, const Invocation& invocation) {
    const CommandSpec& command = *commandNamed(invocation.words[0]);
    // The command itself is not an operand: "fuse A B" has three words and two operands.
    const std::size_t operands = invocation.words.size() - 1;
    if (operands < command.leastOperands) throw UsageError{words("{0}: missing argument", "{0}: 引数が足りません", {invocation.words[0]})};
    if (operands > command.mostOperands) throw UsageError{words("{0}: too many arguments", "{0}: 引数が多すぎます", {invocation.words[0]})};
}

// JSON answers go to standard output like text ones.
class StreamSink final : public TextSink {
public:
    // Keeps a reference only, so the stream must outlive the sink.
    explicit StreamSink(std::ostream& out) : m_out(out) {}
    void write(std::string_view text) override { m_out.write(text.data(), static_cast<std::streamsize>(text.size())); }

private:
    std::ostream& m_out;
};

// Hands what is written on to `target`, the pager started at the first byte:
// a complaint before any answer reaches the terminal alone.
class PagedBuffer final : public std::streambuf {
public:
    // No put area is ever set, so the stream's output arrives at overflow or xsputn at once and
    // nothing is held back here. A null startPager makes this a plain pass-through.
    PagedBuffer(std::streambuf* target, void (*startPager)()) : m_target(target), m_startPager(startPager) {}

protected:
    int_type overflow(int_type c) override {
        // An eof carries no character to write. It is answered as a success and does not start the
        // pager.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        // The pager has to start before the byte is passed on, or the beginning of the answer
        // would go past it.
        start();
        return m_target->sputc(traits_type::to_char_type(c));
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        start();
        return m_target->sputn(text, count);
    }
    // Flushing does not start the pager, so an answer with no bytes never opens one.
    int sync() override { return m_target->pubsync(); }

private:
    void start() {
        // exchange clears the pointer before the call is made, so the pager starts at most once
        // however many writes follow.
        if (m_startPager != nullptr) std::exchange(m_startPager, nullptr)();
    }
    std::streambuf* m_target;
    void (*m_startPager)();
};

// What every command needs to read its input and write its answer. Most members are references to
// objects in runCommandLine or its caller, so an Answering must not outlive that call.
struct Answering {
    const Words& words;
    std::istream& in;
    std::ostream& out;
    TextSink& json;
    bool colour;
    std::string (*systemReason)(int error);
    const std::string& keptParty;
};

// The names of a party file, one a line; a bad one is reported with its line,
// a file that cannot be read with the system's reason.
void readPartyFile(const Answering& answering, const std::string& path, std::vector<DemonId>& party) {
    const Words& words = answering.words;
    std::istream& standardInput = answering.in;
    const bool fromInput = path == "-";
    const std::string shownPath = fromInput ? words("standard input", "標準入力") : echoed(path, words);
    auto unreadable = [&](int error) {
        return BadInput{words("cannot read the party file {0}: {1}", "手持ちのファイル{0}を読めません: {1}", {shownPath, answering.systemReason(error)})};
    };
    // Never more than a party can be: an endless input stops here.
    std::string text(kMostPartyBytes + 1, '\0');
    // read sets failbit as well as eofbit when the input ends before the buffer is full, which is
    // the usual case here. So only bad() is taken as a failure, and gcount tells how much of the
    // buffer is text.
    if (fromInput) {
        standardInput.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(standardInput.gcount()));
        if (standardInput.bad()) throw unreadable(EIO);
    } else {
        // Cleared so that a value left by an earlier call is not reported as this file's trouble.
        errno = 0;
        // The file is closed on every way out, including the throws below; fclose is not called
        // for a null pointer.
        const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!file) throw unreadable(errno);
        text.resize(std::fread(text.data(), 1, text.size(), file.get()));
        // A short count means either the end of the file or an error, and only ferror tells them
        // apart. A directory, for example, can be opened for reading on Linux and fails at the
        // read. EIO stands in where errno was left at zero.
        if (std::ferror(file.get())) throw unreadable(errno != 0 ? errno : EIO);
    }
    // The text may be one byte longer than kMostPartyBytes, so one that is too long does not look
    // like one that just fits.
    if (const std::optional<std::string> problem = readParty(words, text, shownPath, party)) throw BadInput{*problem};
}

// The party kept between runs, read as --party reads a file: none where no
// place is known or nothing is kept yet.
std::vector<DemonId> keptParty(const Answering& answering) {
    std::vector<DemonId> party;
    std::error_code error;
    // The empty path is tested first: it means no place is known, and there is nothing to look up.
    if (answering.keptParty.empty() || !std::filesystem::exists(answering.keptParty, error)) return party;
    readPartyFile(answering, answering.keptParty, party);
    return party;
}

// Written beside the file, then renamed over it: a failed write leaves the
// party kept before whole.
void keepParty(const Answering& answering, const std::vector<DemonId>& party) {
    const Words& words = answering.words;
    const std::filesystem::path path(answering.keptParty);
    auto unwritable = [&](int error) {
        return BadInput{words("cannot keep the party in {0}: {1}", "手持ちを{0}に保存できません: {1}",
                              {echoed(answering.keptParty, words), answering.systemReason(error)})};
    };
    std::error_code error;
    // Folders that already exist are no error, so this can run on each save.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) throw unwritable(error.value());
    // Placed in the same folder as the party file, so the rename stays within one file system and
    // does not need to copy.
    const std::filesystem::path written = answering.keptParty + ".new";
    errno = 0;
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        // One label a line, the form in which readPartyFile hands the text to readParty on the
        // next run.
        for (const DemonId demon : party) out << labelOf(demon) << '\n';
        // Closed before the check because buffered text may only now reach the disk: a full disk
        // can show up here and not in the loop above. It also ends the writing before the rename.
        out.close();
        if (!out) throw unwritable(errno != 0 ? errno : EIO);
    }
    // Reached only after a complete write. On POSIX systems this replaces an existing file in one
    // step, so a reader sees the old party or the new one.
    std::filesystem::rename(written, path, error);
    if (error) throw unwritable(error.value());
}

// Every name, file and combination of options is settled before answerRecipes is called, so a
// complaint comes before any output and before the pager.
void recipes(const Answering& answering, const Invocation& invocation) {
    const Words& words = answering.words;
    expectOperands(words, invocation);
    const DemonId target = demonNamed(words, invocation.words[1]);
    // A --missing that was not given counts as zero lacking materials; the check further down
    // still needs to know whether it was given.
    RecipeFilter filter{invocation.maxLevel, {}, {}, {}, static_cast<std::size_t>(invocation.missing.value_or(0))};
    for (const std::string& name : invocation.with) filter.with.push_back(demonNamed(words, name));
    for (const std::string& name : invocation.without) filter.without.push_back(demonNamed(words, name));
    std::string note;
    // filter.have stays unset unless one of the three sources is given. That differs from a set
    // but empty list, which means the user has no demons.
    if (invocation.have || !invocation.haveFiles.empty() || invocation.haveParty) {
        // Must come before the pushes below, which dereference it. The three sources then add up
        // in one list.
        filter.have.emplace();
        if (invocation.have)
            for (const std::string& name : *invocation.have) filter.have->push_back(demonNamed(words, name));
        for (const std::string& path : invocation.haveFiles) readPartyFile(answering, path, *filter.have);
        if (invocation.haveParty) {
            const std::vector<DemonId> kept = keptParty(answering);
            // Asking for a kept party that is empty is refused, where plan falls back on it
            // silently and reports the lack in its own words.
            if (kept.empty())
                throw UsageError{words("recipes --have-party: no party is kept; 'ketrim-cli party add NAME...' keeps one",
                                       "recipes --have-party: 保存した手持ちがありません。ketrim-cli party add 名前... で保存できます")};
            filter.have->insert(filter.have->end(), kept.begin(), kept.end());
            note = keptPartyLine(words, echoed(answering.keptParty, words));
        }
    }
    // Has to run while `filter` is intact: it is moved into the query below.
    if (invocation.missing && !filter.have)
        throw UsageError{words("--missing needs --have or --have-file", "--missing には --have か --have-file が必要です")};

    // Giving both --two and --three is the same as giving neither: null, no restriction. With
    // --two alone the pointer is to kTwoBody, with --three alone to kThreeBody.
    const FusionKind* only = invocation.two == invocation.three ? nullptr : invocation.two ? &kTwoBody : &kThreeBody;
    RecipeQuery query{target, only, std::move(filter), invocation.sort == "level", {}};
    // Without a limit the query keeps its own default.
    if (invocation.limit) query.limit = static_cast<std::size_t>(*invocation.limit);
    const RecipeAnswer answer = answerRecipes(query);
    if (invocation.json) {
        // Each lacked material's fewest fusions within a plan's default limits.
        std::optional<LackingPlans> lacking;
        if (answer.lackedFrom) {
            // The party of this request is the list the recipes were found lacking from. The
            // plan's other limits are left as PlanRequest sets them.
            PlanRequest limits;
            limits.roster = kDefaultRoster;
            limits.party = *answer.lackedFrom;
            lacking.emplace(std::move(limits));
        }
        // A null pointer tells the writer that there are no plans to add.
        writeRecipesJson(answering.json, target, answer, lacking ? &*lacking : nullptr);
        return;
    }
    writeRecipesText(answering.out, words, target, answer, answering.colour, note);
}

// The number of materials picks the question: one asks for the partners it can be fused with, more
// ask for the result of fusing them.
void fuse(const Answering& answering, const Invocation& invocation) {
    const Words& words = answering.words;
    expectOperands(words, invocation);
    std::vector<DemonId> materials;
    for (std::size_t k = 1; k < invocation.words.size(); ++k) materials.push_back(demonNamed(words, invocation.words[k]));
    if (materials.size() == 1) {
        const std::vector<Partnership> partners = partnersOf(kDefaultRoster, materials.front());
        invocation.json ? writePartnersJson(answering.json, materials.front(), partners)
                        : writePartnersText(answering.out, words, materials.front(), partners, answering.colour);
        return;
    }
    // The :: picks the fusion function declared outside this unnamed namespace; the bare name
    // would find this command first.
    const FusionOutcome outcome = ::fuse(kDefaultRoster, materials);
    invocation.json ? writeFuseJson(answering.json, materials, outcome)
                    : writeFuseText(answering.out, words, materials, outcome, answering.colour);
}

void demons(const Answering& answering, const Invocation& invocation) {
    expectOperands(answering.words, invocation);
    DemonFilter filter{{}, invocation.fromLevel, invocation.toLevel, {}};
    // Two words mean that a race was named. Otherwise filter.race stays unset and does not narrow
    // the list.
    if (invocation.words.size() == 2) filter.race = raceNamed(answering.words, invocation.words[1]);
    // An empty --name is treated as none given.
    if (!invocation.name.empty()) filter.name = invocation.name;
    const std::vector<DemonId> listed = listDemons(filter);
    invocation.json ? writeDemonsJson(answering.json, listed) : writeDemonsText(answering.out, answering.words, listed, answering.colour);
}

void chart(const Answering& answering, const Invocation& invocation) {
    expectOperands(answering.words, invocation);
    std::vector<RaceId> races;
    // A named race gives a list of one, so the writers handle both cases alike.
    if (invocation.words.size() == 2) {
        races.push_back(raceNamed(answering.words, invocation.words[1]));
    } else {
        // Every race that has demons: 合体不能 has none.
        for (RaceId race = 0; race < kRaceEnd; ++race) races.push_back(race);
    }
    invocation.json ? writeChartJson(answering.json, races) : writeChartText(answering.out, answering.words, races, answering.colour);
}

// Does its own operand check instead of calling expectOperands, as what the first operand means
// depends on --all. For "plan X A B" the target is X and the party starts at index 2; for "plan
// --all A B" it starts at index 1.
void plan(const Answering& answering, const Invocation& invocation) {
    const Words& words = answering.words;
    // With --all every operand is of the party; otherwise the first is the target.
    const std::size_t firstOfParty = invocation.all ? 1 : 2;
    if (!invocation.all && invocation.words.size() < 2)
        throw UsageError{words("{0}: missing argument", "{0}: 引数が足りません", {invocation.words[0]})};
    const std::string noParty =
        words("plan: no party: name the demons you have after the target, give --party FILE, or keep them with 'ketrim-cli party add NAME...'",
              "plan: 手持ちの悪魔がありません。合体先のあとに手持ちの悪魔を並べるか、--party でファイルを指定するか、"
              "ketrim-cli party add 名前... で保存してください");
    PlanRequest request;
    request.roster = kDefaultRoster;
    if (!invocation.all) request.target = demonNamed(words, invocation.words[1]);
    for (std::size_t k = firstOfParty; k < invocation.words.size(); ++k) request.party.push_back(demonNamed(words, invocation.words[k]));
    for (const std::string& path : invocation.partyFiles) readPartyFile(answering, path, request.party);
    // Where no party is named, the one kept.
    std::string note;
    // Looks at what was typed, not at whether request.party is empty. A party file that names no
    // one therefore ends in the complaint below and does not quietly bring in the kept party.
    if (invocation.words.size() <= firstOfParty && invocation.partyFiles.empty()) {
        request.party = keptParty(answering);
        if (!request.party.empty()) note = keptPartyLine(words, echoed(answering.keptParty, words));
    }
    // Files of blank lines and comments name no one.
    if (request.party.empty()) throw UsageError{noParty};
    // Each kept demon is one of the party's, as often as the party has it.
    for (const std::string& name : invocation.keep) request.keep.push_back(demonNamed(words, name));
    for (const DemonId kept : request.keep) {
        // Both counts are needed because a demon can be held more than once. Keeping A twice from
        // a party with one A gives held = 1 and keptTimes = 2, which is refused.
        const auto held = std::count(request.party.begin(), request.party.end(), kept);
        const auto keptTimes = std::count(request.keep.begin(), request.keep.end(), kept);
        // Tested ahead of the count, so that a demon not held at all gets the plainer message.
        if (held == 0)
            throw BadInput{words("{0} is not in the party to keep", "{0}は手持ちにいないので残せません", {shownLabel(kept).text})};
        if (keptTimes > held)
            throw BadInput{words("{0} is to be kept {1} times, but the party has {2}", "{0}を {1} 体残す指定ですが、手持ちには {2} 体しかいません",
                                 {shownLabel(kept).text, std::to_string(keptTimes), std::to_string(held)})};
    }
    request.level = invocation.level;
    request.maxFusions = invocation.maxFusions;
    request.plans = invocation.plans;
    // request.target is left as it was created here, since no single demon is asked for.
    if (invocation.all) {
        const PartyMakes makes = everyDemonMade(request);
        invocation.json ? writePartyMakesJson(answering.json, request, makes)
                        : writePartyMakesText(answering.out, words, request, makes, answering.colour, note);
        return;
    }
    const PlanAnswer answer = answerPlan(request);
    const std::vector<FusionPlan>& plans = answer.plans;
    // The same hint for text and JSON.
    std::optional<NoPlanHint> hint;
    // A hint is passed on only when there is no plan to show.
    if (plans.empty()) hint = answer.hint;
    if (invocation.json) {
        writePlanJson(answering.json, request, plans, hint);
        return;
    }
    writePlanText(answering.out, words, request, plans, hint, answering.colour, note);
}

// Without an action it only shows the kept party; with one it changes the party, saves it and
// shows the result. All changes are made to the copy in `kept`, and the file is written after
// every name has passed. One bad name in "party add A B" thus leaves the file as it was.
void party(const Answering& answering, const Invocation& invocation) {
    const Words& words = answering.words;
    if (answering.keptParty.empty())
        throw BadInput{words("party: nowhere to keep a party: neither XDG_CONFIG_HOME nor HOME is set",
                             "party: 手持ちを保存する場所がありません。XDG_CONFIG_HOME も HOME も設定されていません")};
    std::vector<DemonId> kept = keptParty(answering);
    if (invocation.words.size() > 1) {
        const std::string& action = invocation.words[1];
        // The allowed actions come from the command table. The loop below treats whatever is not
        // "add" as a removal, so a third action in the table would need a branch there.
        if (!isWordOf(commandNamed("party")->actions, action))
            throw UsageError{words("party: {0} is neither add nor remove", "party: {0}は add でも remove でもありません", {echoed(action, words)})};
        if (invocation.words.size() == 2)
            throw UsageError{words("party {0}: missing argument", "party {0}: 引数が足りません", {action})};
        for (std::size_t k = 2; k < invocation.words.size(); ++k) {
            const DemonId demon = demonNamed(words, invocation.words[k]);
            if (action == "add") {
                kept.push_back(demon);
                continue;
            }
            // Removes one copy for each time the demon is named: from A, A, B, "party remove A"
            // leaves A, B.
            const auto at = std::find(kept.begin(), kept.end(), demon);
            if (at == kept.end())
                throw BadInput{words("{0} is not in the kept party", "{0}は保存した手持ちにいません", {shownLabel(demon).text})};
            kept.erase(at);
        }
        // Tested after the loop, on the final size, and before keepParty, so a party over the
        // limit is never written.
        if (kept.size() > kMostPartyDemons)
            throw BadInput{words("a party holds at most {0} demons", "手持ちは {0} 体までです", {std::to_string(kMostPartyDemons)})};
        keepParty(answering, kept);
    }
    invocation.json ? writeKeptPartyJson(answering.json, answering.keptParty, kept)
                    : writeKeptPartyText(answering.out, words, echoed(answering.keptParty, words), kept);
}

}  // namespace

namespace {

// An environment variable set to nothing counts as unset.
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

// ja, ja_JP, ja_JP.UTF-8, ja@...; not jam_JM.
bool isJapanese(std::string_view name) {
    return name == "ja" || name.starts_with("ja_") || name.starts_with("ja.") || name.starts_with("ja@");
}

// In languageOfLocale an entry of this kind ends the search through LANGUAGE, so that "en:ja"
// gives English.
bool isEnglishOrC(std::string_view name) {
    return name == "en" || name.starts_with("en_") || name.starts_with("en.") || name.starts_with("en@") || name == "C" ||
           name.starts_with("C.") || name == "POSIX";
}

}  // namespace

// Decides in three steps: the locale must not be C or POSIX, its character set must be UTF-8, and
// only then are LANGUAGE and the locale's name asked for the language. An earlier step that fails
// gives English whatever the later ones say.
Language languageOfLocale(const LocaleSettings& settings) {
    std::string_view locale;
    // The order is the precedence: the first one set wins and the rest are not looked at.
    for (const char* setting : {settings.lcAll, settings.lcMessages, settings.lang})
        if (isSet(setting)) {
            locale = setting;
            break;
        }
    // Comes before LANGUAGE is read, so LANGUAGE=ja has no effect under C.UTF-8 or with no locale
    // set.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return Language::English;
    // Messages in another character set would be bytes the terminal misreads.
    // Where the locale is not installed, its name tells: ja_JP.eucJP is not
    // UTF-8, ja_JP.UTF-8 and a bare ja_JP are taken to be.
    std::string_view codeset = isSet(settings.codeset) ? settings.codeset : "UTF-8";
    // Cuts out what stands between the dot and any @. In ja_JP.eucJP@x the dot is at 5 and the @
    // at 11, so 11 - 6 = 5 characters from 6 on give eucJP. Without an @ the count is huge and
    // substr stops at the end. The min keeps the subtraction from wrapping when an @ comes before
    // the dot.
    if (!isSet(settings.codeset) && locale.find('.') != std::string_view::npos)
        codeset = locale.substr(locale.find('.') + 1, locale.find('@') - std::min(locale.find('@'), locale.find('.') + 1));
    if (codeset != "UTF-8" && codeset != "utf8" && codeset != "utf-8" && codeset != "UTF8") return Language::English;
    // Entries are tried from left to right, and those in other languages are passed over: "fr:ja"
    // gives Japanese.
    if (isSet(settings.language))
        for (std::string_view rest = settings.language; !rest.empty();) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (isJapanese(entry)) return Language::Japanese;
            if (isEnglishOrC(entry)) return Language::English;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    // Reached when LANGUAGE is unset or names neither language, so the locale itself decides.
    return isJapanese(locale) ? Language::Japanese : Language::English;
}

// An empty result means no pager. Null and empty differ: an unset PAGER gets the default, an empty
// one turns paging off.
std::string pagerCommand(bool terminal, const char* pager) {
    if (!terminal) return "";
    // With these flags less quits by itself when the text fits on one screen, lets colour codes
    // through and leaves the text on the screen afterwards.
    if (pager == nullptr) return "less -FRX";
    const std::string_view chosen = pager;
    return chosen.empty() || chosen == "cat" ? "" : std::string(chosen);
}

std::string keptPartyPath(const char* configHome, const char* home) {
    // A relative configHome is passed over, as it would move the party with the working folder.
    // With "conf" and home "/h" the result is /h/.config/ketrim/party.
    if (configHome != nullptr && configHome[0] == '/') return std::string(configHome) + "/ketrim/party";
    if (isSet(home)) return std::string(home) + "/.config/ketrim/party";
    return "";
}

bool colourByDefault(bool terminal, const char* term, const char* noColor) {
    const bool dumb = term != nullptr && std::string_view(term) == "dumb";
    // Any text refuses colour, even "0"; only an unset or empty value leaves it on.
    const bool refused = noColor != nullptr && *noColor != '\0';
    return terminal && !dumb && !refused;
}

int runCommandLine(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
                   const Surroundings& surroundings) {
    const Words words(surroundings.language);
    // Recognised only as the first argument and handled before tokenizing, as the words after it
    // are a command line still being typed and need not be valid.
    if (!args.empty() && args.front() == "--complete") {
        writeCompletions(out, args.subspan(1), surroundings.language);
        return 0;
    }
    const std::vector<Token> tokens = tokenize(args);
    // --help and --version answer wherever they stand, before the end of options.
    for (const Token& token : tokens) {
        if (token.option == nullptr || !answersAlone(*token.option)) continue;
        // The row is recognised by the member it stores to, so its spelling does not matter here.
        if (token.option->store == OptionStore(&Invocation::version)) {
            out << "ketrim-cli " << KETRIM_VERSION_TEXT << '\n';
            return 0;
        }
        // The first operand may stand before or after --help. If it names a command, that
        // command's help is shown; an unknown one or none gives the general help.
        const auto operand = std::ranges::find(tokens, Token::Kind::Operand, &Token::kind);
        const CommandSpec* command = operand != tokens.end() ? commandNamed(operand->name) : nullptr;
        out << (command != nullptr ? commandHelpText(surroundings.language, *command) : helpText(surroundings.language));
        return 0;
    }
    try {
        // Checked before parse, whose complaints quote arguments back. The position is given
        // counting from 1, and the bad bytes themselves are not printed.
        for (std::size_t k = 0; k < args.size(); ++k)
            if (!isUtf8(args[k]))
                throw UsageError{words("argument {0} is not valid UTF-8 text", "{0} 番目の引数が UTF-8 の文字列ではありません", {std::to_string(k + 1)})};
        const Invocation invocation = parse(words, tokens);
        if (invocation.words.empty()) throw UsageError{words("a command is needed", "コマンドを指定してください")};
        const std::string& command = invocation.words[0];
        // A row with an empty command goes with every command. This runs before the command name
        // is checked, so a misplaced option is reported ahead of an unknown command.
        for (const OptionSpec* given : invocation.given)
            if (!given->command.empty() && given->command != command)
                throw UsageError{words("{0} goes with {1} only", "{0} は {1} でしか使えません", {given->name, given->command})};
        // --color=always and --color=never override the surroundings; any other value leaves the
        // decision to them.
        const bool colour = invocation.colour == "always" || (invocation.colour != "never" && surroundings.colourByDefault);
        // Wraps the caller's buffer without replacing it: `out` keeps its own buffer, and only
        // what is written through `answer` can start the pager.
        PagedBuffer paged(out.rdbuf(), invocation.noPager ? nullptr : surroundings.startPager);
        std::ostream answer(&paged);
        StreamSink json(answer);
        const Answering answering{words, in, answer, json, colour, surroundings.systemReason, surroundings.keptParty};
        if (command == "recipes") recipes(answering, invocation);
        else if (command == "fuse") fuse(answering, invocation);
        else if (command == "demons") demons(answering, invocation);
        else if (command == "chart") chart(answering, invocation);
        else if (command == "plan") plan(answering, invocation);
        else if (command == "party") party(answering, invocation);
        else throw UsageError{words("unknown command {0}", "{0}というコマンドはありません", {echoed(command, words)})};
        // A failed write is the stream's, as the caller sees it.
        if (!answer.flush()) out.setstate(std::ios::badbit);
        return 0;
    } catch (const UsageError& error) {
        err << "ketrim-cli: " << error.message << words(" (try 'ketrim-cli --help')", " (詳しくは ketrim-cli --help を参照)") << '\n';
        return 2;
    } catch (const BadInput& error) {
        err << "ketrim-cli: " << error.message << '\n';
        return 1;
    }
}

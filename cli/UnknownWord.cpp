/*
 * Turns the words a failed parse left over into one usage message. The first such word in
 * command-line order is taken as an option, a command or an argument, depending on its leading
 * dash and on whether a subcommand was parsed. For options and commands the known names are
 * searched for a near one, by edit distance first and by a unique prefix second.
 */
#include "cli/UnknownWord.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstddef>
#include <set>

namespace Ledgerwick {

namespace {

// The optimal string alignment distance: insertions, deletions, replacements and swaps of neighbours.
std::size_t EditDistance(const std::string& aFrom, const std::string& aTo)
{
    const std::size_t rows = aFrom.size() + 1;
    const std::size_t columns = aTo.size() + 1;
    // Cell (i, j) holds the distance between the first i letters of aFrom and the first j of aTo.
    // Row 0 and column 0 stand for the empty prefix, so empty words need no special case.
    std::vector<std::size_t> d(rows * columns);
    const auto at = [columns](std::size_t aRow, std::size_t aColumn) { return aRow * columns + aColumn; };
    for (std::size_t i = 0; i < rows; ++i)
        d[at(i, 0)] = i;
    for (std::size_t j = 0; j < columns; ++j)
        d[at(0, j)] = j;
    for (std::size_t i = 1; i < rows; ++i) {
        for (std::size_t j = 1; j < columns; ++j) {
            const std::size_t cost = aFrom[i - 1] == aTo[j - 1] ? 0 : 1;
            // The cheapest of deleting a letter, inserting one, and keeping or replacing one.
            d[at(i, j)] = std::min({d[at(i - 1, j)] + 1, d[at(i, j - 1)] + 1, d[at(i - 1, j - 1)] + cost});
            // For "scna" and "scan" the last two letters are crossed, so the last cell becomes
            // d(2, 2) + 1 = 1 instead of 2 for two replacements.
            if (i > 1 && j > 1 && aFrom[i - 1] == aTo[j - 2] && aFrom[i - 2] == aTo[j - 1])
                d[at(i, j)] = std::min(d[at(i, j)], d[at(i - 2, j - 2)] + 1);
        }
    }
    return d[at(rows - 1, columns - 1)];
}

std::string WithoutDashes(const std::string& aWord)
{
    // For a word of dashes only, the search gives npos, on which substr would throw; the minimum
    // makes it the empty string.
    return aWord.substr(std::min(aWord.find_first_not_of('-'), aWord.size()));
}

std::vector<std::string> OptionNames(const CLI::App& aCommand)
{
    std::vector<std::string> names;
    for (const CLI::Option* option : aCommand.get_options()) {
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
    }
    return names;
}

const CLI::App* ParsedCommand(const CLI::App& aApp)
{
    // The empty filter yields all subcommands, parsed or not, hence the test.
    for (const CLI::App* command : aApp.get_subcommands({}))
        if (command->parsed())
            return command;
    return nullptr;
}

std::string Quoted(const std::string& aText)
{
    return "\"" + aText + "\"";
}

std::string WithGuess(std::string aMessage, const std::optional<std::string>& aGuess)
{
    if (aGuess)
        aMessage += " - did you mean " + Quoted(*aGuess) + "?";
    return aMessage;
}

}  // namespace

std::optional<std::string> ClosestWord(const std::string& aWord, const std::vector<std::string>& aCandidates)
{
    // Long words bear two slips; a short one only one, or every short word would mean something. A word of one
    // letter bears none: replacing it would make it any other one-letter option.
    const std::string word = WithoutDashes(aWord);
    // Dashes do not count: "--jsn" has three letters and bears one slip, which is enough for
    // "--json".
    const std::size_t allowed = word.size() <= 1 ? 0 : word.size() <= 4 ? 1 : 2;
    std::optional<std::string> best;
    // Starting one above the allowed distance lets one comparison enforce the limit; as it is
    // strict, the earlier of two equally near candidates wins.
    std::size_t bestDistance = allowed + 1;
    std::vector<std::string> prefixed;
    for (const std::string& candidate : aCandidates) {
        const std::string name = WithoutDashes(candidate);
        const std::size_t distance = EditDistance(word, name);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
        // "val" is five insertions away from "validate", too far for the distance, yet clearly
        // begins it. An empty word would begin every name, so two letters are required.
        if (word.size() >= 2 && name.starts_with(word))
            prefixed.push_back(candidate);
    }
    if (best)
        return best;
    // With several matches there is no telling which was meant, so no guess is made.
    if (prefixed.size() == 1)
        return prefixed.front();
    return std::nullopt;
}

std::optional<std::string> UnknownWordMessage(const CLI::App& aApp, const std::vector<std::string>& aArguments)
{
    // The argument true includes what the subcommands left over.
    const std::vector<std::string> left = aApp.remaining(true);
    if (left.empty())
        return std::nullopt;
    // The leftovers serve only as a lookup; the order comes from aArguments.
    const std::set<std::string> leftOver(left.begin(), left.end());
    const auto first = std::find_if(aArguments.begin(), aArguments.end(),
                                    [&leftOver](const std::string& aWord) { return leftOver.contains(aWord); });
    const std::string word = first != aArguments.end() ? *first : left.front();
    const CLI::App* command = ParsedCommand(aApp);
    // A lone "-" is not taken as an option.
    if (word.size() > 1 && word.front() == '-') {
        // "--jsn=1" is the option --jsn with a value.
        const std::string option = word.substr(0, word.find('='));
        std::vector<std::string> names = OptionNames(aApp);
        // Options of the application and of the parsed command are both candidates for the guess.
        if (command != nullptr) {
            const std::vector<std::string> own = OptionNames(*command);
            names.insert(names.end(), own.begin(), own.end());
        }
        return WithGuess("unknown option " + Quoted(option), ClosestWord(option, names));
    }
    if (command == nullptr) {
        std::vector<std::string> names;
        for (const CLI::App* subcommand : aApp.get_subcommands({}))
            names.push_back(subcommand->get_name());
        return WithGuess("unknown command " + Quoted(word), ClosestWord(word, names));
    }
    // A free argument has no list of names to compare with, so there is no guess.
    return "unexpected argument " + Quoted(word) + " for " + command->get_name();
}

}  // namespace Ledgerwick

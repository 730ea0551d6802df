/*
 * Takes a compatibility-layers text apart, edits the list of names and puts it together again. The
 * edit works on plain tokens: the splitter removes the quoting beforehand and the joiner restores
 * it where a token needs it. The registry is not touched here; the caller writes the result or
 * deletes the value.
 */
#include "elevation/CompatLayers.h"

#include "platform/Text.h"

namespace Ledgerwick {

namespace {

constexpr char Quote = '"';
constexpr char Blank = ' ';
const std::string RunAsAdmin = "RUNASADMIN";
const std::string Tilde = "~";

}  // namespace

std::vector<std::string> SplitLayerTokens(const std::string& aText)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    const std::size_t n = aText.size();
    // The end is tested after the token is stored, so an empty text gives one empty token, and "A
    // " gives "A" and an empty one.
    while (true) {
        std::string token;
        if (i < n && aText[i] == Quote) {
            for (++i; i < n; ++i) {
                if (aText[i] != Quote) {
                    token += aText[i];
                } else if (i + 1 < n && aText[i + 1] == Quote) {
                    token += Quote;
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        // Anything after a closing quotation mark up to the next blank still belongs to the token.
        while (i < n && aText[i] != Blank)
            token += aText[i++];
        tokens.push_back(std::move(token));
        if (i >= n)
            break;
        ++i;
    }
    return tokens;
}

std::string JoinLayerTokens(const std::vector<std::string>& aTokens)
{
    std::string text;
    for (const std::string& token : aTokens) {
        if (!text.empty())
            text += Blank;
        if (token.find_first_of(" \"") == std::string::npos) {
            text += token;
            continue;
        }
        text += Quote;
        for (const char c : token) {
            text += c;
            if (c == Quote)
                text += Quote;
        }
        text += Quote;
    }
    return text;
}

std::optional<std::string> WithRunAsAdmin(const std::string& aText, bool aMark)
{
    std::vector<std::string> tokens;
    // Drops the old "~" and RUNASADMIN along with empty tokens, so that adding them below cannot
    // double them: marking "~ RUNASADMIN X" gives "~ X RUNASADMIN", while unmarking "~ RUNASADMIN"
    // leaves no token.
    for (std::string& token : SplitLayerTokens(aText)) {
        if (!token.empty() && token != Tilde && !SameTextAscii(token, RunAsAdmin))
            tokens.push_back(std::move(token));
    }
    if (aMark)
        tokens.push_back(RunAsAdmin);
    if (tokens.empty())
        return std::nullopt;
    tokens.insert(tokens.begin(), Tilde);
    return JoinLayerTokens(tokens);
}

}  // namespace Ledgerwick

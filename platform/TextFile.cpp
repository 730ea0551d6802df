#include "platform/TextFile.h"

#include "platform/Encoding.h"
#include "platform/FileSystem.h"

namespace Ledgerwick {

std::string ReadTextFile(const std::string& aPath)
{
    return DecodeText(ReadFileBytes(aPath));
}

std::vector<std::string> SplitLines(std::string_view aText)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < aText.size(); ++i) {
        if (aText[i] != '\r' && aText[i] != '\n')
            continue;
        lines.emplace_back(aText.substr(start, i - start));
        if (aText[i] == '\r' && i + 1 < aText.size() && aText[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < aText.size())
        lines.emplace_back(aText.substr(start));
    return lines;
}

}  // namespace Ledgerwick

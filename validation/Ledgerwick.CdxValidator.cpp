#include "validation/Ledgerwick.CdxValidator.h"

#include "platform/Encoding.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "validation/ValidationEntry.h"

namespace Ledgerwick {

namespace {

const char* const FilePlace = "<file>";

// The path is tested before the file is opened, so that a wrong path is told apart from an unreadable file.
void CheckSbomPath(const std::string& aFileName)
{
    if (aFileName.empty())
        throw EArgumentError("The path is empty");
    CheckPathChars(aFileName);
    const std::string folder = ExtractFileDir(aFileName);
    if (!folder.empty() && !DirectoryExists(folder))
        throw EDirectoryNotFound("Folder not found: \"" + folder + "\"");
    if (!FileExists(aFileName) && !DirectoryExists(aFileName))
        throw EInOutError("File not found");
}

}  // namespace

TFindings TCdxValidator::CheckText(const std::string& aJson)
{
    return ValidateTextWith(ProcessSchemas(), aJson);
}

TFindings TCdxValidator::CheckFile(const std::string& aFileName, std::uint64_t aMaxSize)
{
    std::string text;
    try {
        CheckSbomPath(aFileName);
        const TReadOnlyFile file(aFileName);
        if (file.Size() > aMaxSize) {
            TFindings findings;
            findings.Error(TFindingKind::fkFileTooLarge, FilePlace,
                           "file too large (" + std::to_string(file.Size()) + " bytes; the limit is " +
                               std::to_string(aMaxSize) + ")");
            return findings;
        }
        text = DecodeText(file.ReadUpTo(0, file.Size()));
    } catch (const std::exception& failure) {
        TFindings findings;
        findings.Error(TFindingKind::fkFileUnreadable, FilePlace,
                       "cannot read \"" + aFileName + "\": " + failure.what());
        return findings;
    }
    return ValidateTextWith(ProcessSchemas(), std::move(text));
}

}  // namespace Ledgerwick

/*
 * Gives findings as lines of text, for a document passed in as a string or read from a file.
 * ReadSbomText does the reading for both ValidateFile and ReadFile, so the two accept and refuse
 * the same paths. They differ on failure: ValidateFile turns it into one finding, while ReadFile
 * lets the exception out to its caller.
 */
#include "validation/Ledgerwick.CdxValidator.h"

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/TextFile.h"
#include "validation/ValidationEntry.h"

namespace Ledgerwick {

namespace {

// The path is tested before the file is opened, so that a wrong path is told apart from an unreadable file.
std::string ReadSbomText(const std::string& aFileName)
{
    if (aFileName.empty())
        throw EArgumentError("The path is empty");
    CheckPathChars(aFileName);
    const std::string folder = ExtractFileDir(aFileName);
    if (!folder.empty() && !DirectoryExists(folder))
        throw EDirectoryNotFound("Folder not found: \"" + folder + "\"");
    // A path that names an existing folder gets past this test, so it goes on to ReadTextFile
    // instead of being reported as not found.
    if (!FileExists(aFileName) && !DirectoryExists(aFileName))
        throw EInOutError("File not found");
    return ReadTextFile(aFileName);
}

}  // namespace

std::vector<std::string> TCdxValidator::ValidateText(const std::string& aJson)
{
    return ValidateTextWith(ProcessSchemas(), aJson);
}

std::vector<std::string> TCdxValidator::ValidateFile(const std::string& aFileName)
{
    std::string text;
    try {
        text = ReadSbomText(aFileName);
    } catch (const std::exception& failure) {
        return {"error: <file> - cannot read \"" + aFileName + "\": " + failure.what()};
    }
    return ValidateTextWith(ProcessSchemas(), std::move(text));
}

std::string TCdxValidator::ReadFile(const std::string& aFileName)
{
    return ReadSbomText(aFileName);
}

}  // namespace Ledgerwick

/*
 * Reads a bill of materials from text or from a file, within a size limit, and hands its decoded
 * text to the validation with the process-wide schemas. CheckFile and ReadFileBytes share
 * ReadSbom, so both apply the same path tests and limit; they differ in how they tell of failure,
 * the one by a finding, the other by an exception.
 */
#include "validation/Ledgerwick.CdxValidator.h"

#include <optional>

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
    // A bare file name has no folder part, so there is nothing to test for it.
    if (!folder.empty() && !DirectoryExists(folder))
        throw EDirectoryNotFound("Folder not found: \"" + folder + "\"");
    // A folder under this name passes, so that it is not reported as missing; opening it is left
    // to the caller.
    if (!FileExists(aFileName) && !DirectoryExists(aFileName))
        throw EInOutError("File not found");
}

// The bytes of the file with CheckSbomPath's tests first; none for a file above the limit, which is not read.
struct TSbomRead {
    std::uint64_t Size = 0;
    std::optional<std::string> Bytes;
};

TSbomRead ReadSbom(const std::string& aFileName, std::uint64_t aMaxSize, const TInstallationBoundary* aBoundary)
{
    CheckSbomPath(aFileName);
    // Size and content are taken from the one open file, so the limit is tested on the same file
    // that is then read.
    const TReadOnlyFile file(aFileName, aBoundary);
    // A file of exactly aMaxSize bytes is still read.
    if (file.Size() > aMaxSize)
        return {file.Size(), std::nullopt};
    return {file.Size(), ReadWholeFile(file)};
}

std::string TooLargeMessage(std::uint64_t aSize, std::uint64_t aMaxSize)
{
    return "file too large (" + std::to_string(aSize) + " bytes; the limit is " + std::to_string(aMaxSize) + ")";
}

}  // namespace

TFindings TCdxValidator::CheckText(const std::string& aJson, TValidationScope aScope)
{
    return ValidateTextWith(ProcessSchemas(), aJson, aScope);
}

TFindings TCdxValidator::CheckFile(const std::string& aFileName, std::uint64_t aMaxSize,
                                   const TInstallationBoundary* aBoundary, TValidationScope aScope)
{
    TSbomRead read;
    try {
        read = ReadSbom(aFileName, aMaxSize, aBoundary);
    } catch (const std::exception& failure) {
        TFindings findings;
        findings.Error(TFindingKind::fkFileUnreadable, FilePlace,
                       "cannot read \"" + aFileName + "\": " + failure.what());
        return findings;
    }
    if (!read.Bytes) {
        TFindings findings;
        findings.Error(TFindingKind::fkFileTooLarge, FilePlace, TooLargeMessage(read.Size, aMaxSize));
        return findings;
    }
    return ValidateTextWith(ProcessSchemas(), DecodeText(std::move(*read.Bytes)), aScope);
}

std::string TCdxValidator::ReadFileBytes(const std::string& aFileName, std::uint64_t aMaxSize,
                                         const TInstallationBoundary* aBoundary)
{
    TSbomRead read = ReadSbom(aFileName, aMaxSize, aBoundary);
    // An absent value stands for a file above the limit; an empty file gives an empty string
    // instead.
    if (!read.Bytes)
        throw EInOutError(TooLargeMessage(read.Size, aMaxSize));
    return std::move(*read.Bytes);
}

}  // namespace Ledgerwick

/*
 * Keeps the settings as text under one registry key of the current user. The public accessors go
 * directly, or through the flag and integer helpers that convert the text, to ReadStr and
 * WriteStr, the two places that open the key and stop exceptions. Nothing is cached, so a read
 * sees what the registry holds at that moment.
 */
#include "app/Ledgerwick.AppSettings.h"

#include <exception>

#include "platform/Registry.h"
#include "platform/Text.h"

namespace Ledgerwick {

namespace {

const char* const SettingsKey = "\\Software\\Corvanel\\Ledgerwick";

}  // namespace

std::string TAppSettings::ReadStr(const std::string& aName, const std::string& aDefault)
{
    // Settings are a convenience: whatever goes wrong while reading, the default stands in.
    try {
        const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, SettingsKey, TRegAccess::raRead);
        if (!key)
            return aDefault;
        return key->ReadText(aName).value_or(aDefault);
    } catch (const std::exception&) {
        return aDefault;
    }
}

void TAppSettings::WriteStr(const std::string& aName, const std::string& aValue)
{
    // No caller can do anything about a setting that was not kept, so the failure ends here.
    try {
        const auto key = OpenRegistryKey(TRegHive::rhCurrentUser, SettingsKey, TRegAccess::raReadWriteCreate);
        if (key)
            key->WriteString(aName, aValue);
    } catch (const std::exception&) {
    }
}

bool TAppSettings::ReadFlag(const std::string& aName, bool aDefault)
{
    // With "" as the default, a missing value and a stored empty text look alike, and both give
    // aDefault.
    const std::string text = ReadStr(aName, "");
    if (text.empty())
        return aDefault;
    // Any other text counts as false, whatever aDefault is: a stored "yes" turns
    // AskElevationOnStartup off although its default is true.
    return SameTextAscii(text, "1") || SameTextAscii(text, "true");
}

void TAppSettings::WriteFlag(const std::string& aName, bool aValue)
{
    WriteStr(aName, aValue ? "1" : "0");
}

int TAppSettings::ReadInt(const std::string& aName, int aDefault)
{
    int value = 0;
    // The parsed number is used only when the parse reports success; otherwise aDefault stands in.
    return TryParseInt32(ReadStr(aName, ""), value) ? value : aDefault;
}

void TAppSettings::WriteInt(const std::string& aName, int aValue)
{
    WriteStr(aName, std::to_string(aValue));
}

std::string TAppSettings::StudioRoot()
{
    return ReadStr("StudioRoot", "");
}

void TAppSettings::SetStudioRoot(const std::string& aValue)
{
    WriteStr("StudioRoot", aValue);
}

bool TAppSettings::OverwriteSboms()
{
    return ReadFlag("OverwriteSboms", false);
}

void TAppSettings::SetOverwriteSboms(bool aValue)
{
    WriteFlag("OverwriteSboms", aValue);
}

bool TAppSettings::AskElevationOnStartup()
{
    return ReadFlag("AskElevationOnStartup", true);
}

void TAppSettings::SetAskElevationOnStartup(bool aValue)
{
    WriteFlag("AskElevationOnStartup", aValue);
}

int TAppSettings::LogHeight()
{
    // No range is applied here: a stored 0 comes back as 0, not as 170.
    return ReadInt("LogHeight", 170);
}

void TAppSettings::SetLogHeight(int aValue)
{
    WriteInt("LogHeight", aValue);
}

bool TAppSettings::TryReadWindowPlacement(TWindowGeometry& aPlacement)
{
    // Clears what the caller passed in, so that after a false return only Width and Height can
    // hold values that were read.
    aPlacement = TWindowGeometry{};
    // The default 0 fails the test below, so one missing size is enough to reject the placement.
    aPlacement.Width = ReadInt("WindowWidth", 0);
    aPlacement.Height = ReadInt("WindowHeight", 0);
    if (aPlacement.Width <= 0 || aPlacement.Height <= 0)
        return false;
    aPlacement.Left = ReadInt("WindowLeft", 0);
    aPlacement.Top = ReadInt("WindowTop", 0);
    aPlacement.Maximized = ReadFlag("WindowMaximized", false);
    return true;
}

void TAppSettings::WriteWindowPlacement(const TWindowGeometry& aPlacement)
{
    // The sizes are stored unchecked; one of 0 or less makes the next TryReadWindowPlacement
    // return false.
    WriteInt("WindowLeft", aPlacement.Left);
    WriteInt("WindowTop", aPlacement.Top);
    WriteInt("WindowWidth", aPlacement.Width);
    WriteInt("WindowHeight", aPlacement.Height);
    WriteFlag("WindowMaximized", aPlacement.Maximized);
}

}  // namespace Ledgerwick

#pragma once

#include <string>

namespace Ledgerwick {

/// The normal (restored) bounds of the main window in pixels, and whether it was maximised.
struct TWindowGeometry {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
};

/// The per-user settings, as string values below "\Software\Corvanel\Ledgerwick" of the current user. Every
/// operation opens the key anew; reading never fails (a default stands in for anything missing or unreadable)
/// and writing never reports an error.
class TAppSettings {
public:
    TAppSettings() = delete;

    /// The last Studio root that scanned successfully; "" by default.
    static std::string StudioRoot();
    static void SetStudioRoot(const std::string& aValue);
    /// Overwrite existing SBOMs; false by default.
    static bool OverwriteSboms();
    static void SetOverwriteSboms(bool aValue);
    /// Show the elevation prompt at start-up; true by default.
    static bool AskElevationOnStartup();
    static void SetAskElevationOnStartup(bool aValue);
    /// Height of the log pane in pixels; 170 by default.
    static int LogHeight();
    static void SetLogHeight(int aValue);

    /// False unless a width and a height above 0 are stored; then the left and top edges and the maximised flag
    /// stay cleared and unread. Any left and top edge is accepted: the window decides what is on screen.
    static bool TryReadWindowPlacement(TWindowGeometry& aPlacement);
    static void WriteWindowPlacement(const TWindowGeometry& aPlacement);

private:
    static std::string ReadStr(const std::string& aName, const std::string& aDefault);
    static void WriteStr(const std::string& aName, const std::string& aValue);
    static bool ReadFlag(const std::string& aName, bool aDefault);
    static void WriteFlag(const std::string& aName, bool aValue);
    static int ReadInt(const std::string& aName, int aDefault);
    static void WriteInt(const std::string& aName, int aValue);
};

}  // namespace Ledgerwick

/*
 * Fills the table of functions through which the window reaches the system, and supplies the
 * folder browser itself. StartupWarnings stays empty here; the program entry adds them before it
 * creates the window.
 */
#include "app/window/WindowServices.h"

#include <QDir>
#include <QFileDialog>

#include "app/window/QtText.h"
#include "platform/FileSystem.h"
#include "platform/InstallLayout.h"
#include "platform/Shell.h"

namespace Ledgerwick {

namespace {

std::optional<std::string> BrowseForFolder(QWidget* aOwner, const std::string& aTitle, const std::string& aStart)
{
    // A folder that no longer exists is not passed on; Qt then picks the starting place.
    const QString start = DirectoryExists(aStart) ? ToQ(aStart) : QString();
    const QString folder = QFileDialog::getExistingDirectory(aOwner, ToQ(aTitle), start, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    // Qt answers with forward slashes, so on Windows C:/Source becomes C:\Source.
    return FromQ(QDir::toNativeSeparators(folder));
}

}  // namespace

TWindowServices TWindowServices::Standard()
{
    TWindowServices services;
    services.Core = TCommandCore::Standard();
    services.RequiresAdministrator = &TElevation::RequiresAdministrator;
    services.AlwaysRunAsAdminScope = &TElevation::AlwaysRunAsAdminScope;
    services.SetAlwaysRunAsAdmin = &TElevation::SetAlwaysRunAsAdmin;
    services.RestartElevated = &BeginElevatedRestart;
    services.PickFolder = &BrowseForFolder;
    services.OpenFolder = &ShellOpenFolder;
    // Qualified, because inside this member function the plain name means the data member.
    services.OwnSbomFile = Ledgerwick::OwnSbomFile();
    return services;
}

}  // namespace Ledgerwick

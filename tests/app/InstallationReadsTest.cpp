#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/MainCommands.h"
#include "catalog/Ledgerwick.Installation.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "tests/app/RecordingView.h"
#include "tests/fixtures/SampleInstallation.h"
#include "tests/fixtures/TempDir.h"

namespace Ledgerwick {
namespace {

using Opens = std::map<std::string, int>;

/// The commands over the sample installation with the real core, whose installations count how often each of
/// their files is opened.
class InstallationReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        FRoot = Testing::BuildSampleInstallation(Testing::SampleDescriptionPath(), FDir / "sample");
        FView.Root = FRoot;
        FView.Overwrite = true;
        FView.TickEverything = true;
    }

    TCommandCore CountingCore()
    {
        TCommandCore core = TCommandCore::Standard();
        core.OpenInstallation = [this](const std::string& aStudioRoot) {
            return std::make_shared<const TInstallation>(
                aStudioRoot, [this](const std::string& aPath, const TInstallationBoundary& aBoundary) {
                    // Windows opens a package by the name the catalog gives it, in whatever case it is written.
                    ++FOpens[AsciiLower(ExtractFileName(aPath))];
                    return std::make_unique<TReadOnlyFile>(aPath, &aBoundary);
                });
        };
        return core;
    }

    /// Every executable file of the bin folder, each with the count.
    Opens Each(int aCount) const
    {
        Opens each;
        for (const TDirEntry& entry : ListDirectory(PathJoin(FRoot, "bin")))
            if (!entry.IsDirectory)
                each[AsciiLower(entry.Name)] = aCount;
        return each;
    }

    Testing::TTempDir FDir;
    std::string FRoot;
    Testing::TRecordingView FView;
    Opens FOpens;
};

// As the command-line tool's generate runs them: a scan, then Generate with its rescan.
TEST_F(InstallationReads, AScanOpensTheIdeAndEveryPackageOnceAndAGenerateOnceMore)
{
    TMainCommands commands(FView, CountingCore());
    ASSERT_EQ(commands.Scan(), TCommandOutcome::coOk);
    ASSERT_EQ(FOpens.count("bds.exe"), 1u);
    EXPECT_EQ(FOpens, Each(1)) << "the scan and the check of its SBOMs";

    ASSERT_EQ(commands.Generate(), TCommandOutcome::coOk);
    EXPECT_EQ(FOpens, Each(2)) << "the writer and the validation read nothing again; the rescan does";
}

}  // namespace
}  // namespace Ledgerwick

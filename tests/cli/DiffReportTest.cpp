/*
 * Renders a difference between two installations as Markdown and checks that pipes in the root
 * path and the cell values are escaped, since a bare one would start a new column.
 */
#include "cli/DiffReport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ledgerwick {
namespace {

TEST(DiffReport, APipeInAValueStaysInsideItsMarkdownCell)
{
    TInstallationDiff diff;
    diff.Added.push_back({"pipes", "A|B Library", "1|2", "delphi", false});
    // The second change has no new value, so its last cell must be empty while the row keeps its
    // four columns.
    diff.Changed.push_back({"xml", {{"displayName", "Old|Name", "New|Name"}, {"dependency", "a|b", std::nullopt}}});
    const std::string markdown = DiffReportMarkdown("/old|root", "/new", diff);
    for (const char* line : {
             "Libraries of /new compared with /old\\|root: 1 added, 0 removed, 1 changed.\n",
             "\n| pipes | A\\|B Library | 1\\|2 | delphi | no |\n",
             "\n| xml | displayName | Old\\|Name | New\\|Name |\n",
             "\n| xml | dependency | a\\|b |  |\n",
         })
        EXPECT_NE(markdown.find(line), std::string::npos) << line << " in\n" << markdown;
}

}  // namespace
}  // namespace Ledgerwick

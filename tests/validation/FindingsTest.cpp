#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "validation/Finding.h"
#include "validation/FindingPath.h"

namespace Ledgerwick {
namespace {

using Lines = std::vector<std::string>;

std::unique_ptr<TFindings> Made(const std::string& aMessage)
{
    auto findings = std::make_unique<TFindings>();
    // Long texts, so that no short-string buffer hides where a copy's texts live.
    findings->Error(TFindingKind::fkRequiredMember, "/components[0]/" + std::string(40, 'n'), aMessage);
    findings->Add(TFindingLevel::flWarning, TFindingKind::fkDeprecated, "/components[1]/" + std::string(40, 'n'),
                  aMessage);
    return findings;
}

Lines Expected(const std::string& aMessage)
{
    return {"error: /components[0]/" + std::string(40, 'n') + " - " + aMessage,
            "warning: /components[1]/" + std::string(40, 'n') + " - " + aMessage};
}

// A copy keeps texts of its own: it stays whole when the original goes and when either changes afterwards.
TEST(Findings, ACopyOutlivesAndIsIndependentOfTheOriginal)
{
    const std::string message = "member required by the format and missing here";
    std::unique_ptr<TFindings> original = Made(message);
    const TFindings copied(*original);
    TFindings assigned = *Made("another message that is long enough to live on the heap");
    assigned = *original;
    original->Error(TFindingKind::fkEmptyName, "/added", message);
    EXPECT_EQ(original->size(), 3u);
    original.reset();

    EXPECT_EQ(copied.Lines(), Expected(message));
    EXPECT_EQ(assigned.Lines(), Expected(message));
    EXPECT_EQ(copied[1].Kind, TFindingKind::fkDeprecated);

    TFindings grown = copied;
    grown.Error(TFindingKind::fkEmptyName, "/components[0]/" + std::string(40, 'n'), message);
    EXPECT_EQ(grown.size(), 3u);
    EXPECT_EQ(copied.size(), 2u);
    EXPECT_EQ(grown[2].Message, grown[0].Message) << "a copy keeps sharing each text once";

    const TFindings& same = grown;
    grown = same;
    EXPECT_EQ(grown.size(), 3u);
    const TFindings moved = std::move(grown);
    EXPECT_EQ(moved.Lines()[0], Expected(message)[0]);
}

// A path remembers the step it is kept as in the list that last took it; a copy must keep it anew instead of
// naming a step that only the original has.
TEST(Findings, APathKeptInTheOriginalIsKeptAnewInACopy)
{
    auto original = std::make_unique<TFindings>();
    const TFindingPath components("components");
    const TFindingPath first(components, 0);
    original->Error(TFindingKind::fkEmptyName, "<root>", "a finding before the path's");
    original->Add(TFindingLevel::flError, TFindingKind::fkEmptyName, first, "name must not be empty");
    TFindings copied(*original);
    const std::string longName = "na/me~" + std::string(40, 'n');
    const TFindingPath name(first, longName);
    original->Add(TFindingLevel::flError, TFindingKind::fkRequiredMember, name, "kept in the original");
    copied.Add(TFindingLevel::flError, TFindingKind::fkRequiredMember, name, "kept in the copy");
    // The schema's findings come with their place and pointer made.
    copied.Add(TFindingLevel::flError, TFindingKind::fkSchemaType, "components[0]/version",
               "/components/0/" + std::string(40, 'v'), 0, "must be a string, not a number");
    original.reset();

    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[2].Line(), "error: components[0]/na/me~" + std::string(40, 'n') + " - kept in the copy");
    EXPECT_EQ(copied.Pointer(2), "/components/0/na~1me~0" + std::string(40, 'n'));
    EXPECT_EQ(copied.Pointer(1), "/components/0");
    EXPECT_EQ(copied.Pointer(0), "");
    EXPECT_EQ(copied[3].Place(), "components[0]/version");
    EXPECT_EQ(copied.Pointer(3), "/components/0/" + std::string(40, 'v'));

    // A member of the root that the document names shows as a start and points as the name it is.
    const TFindingPath rootMember = TFindingPath::RootMember("a/b~c");
    copied.Add(TFindingLevel::flError, TFindingKind::fkSchemaAdditionalProperties, rootMember, "unknown member");
    EXPECT_EQ(copied[4].Place(), "a/b~c");
    EXPECT_EQ(copied.Pointer(4), "/a~1b~0c");
    EXPECT_EQ(copied.Pointer(4), rootMember.Pointer());

    TFindings moved(std::move(copied));
    moved.Add(TFindingLevel::flWarning, TFindingKind::fkDeprecated, name, "kept again after the move");
    EXPECT_EQ(moved.Pointer(5), moved.Pointer(2));
    EXPECT_EQ(moved[5].Place(), moved[2].Place());
}

}  // namespace
}  // namespace Ledgerwick

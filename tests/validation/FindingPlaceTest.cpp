/*
 * Checks how the place of a finding is written, shortened and turned into a pointer and a text
 * position. A place can come from a chain of path steps or from ready text, and both routes must
 * give the same result. Long places keep their start and end around an ellipsis, within
 * MaxPlaceBytes, and the tests rebuild the full text themselves to compare against.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>

#include "validation/Finding.h"
#include "validation/FindingPath.h"
#include "json/JsonReader.h"

namespace Ledgerwick {
namespace {

const std::string Ellipsis = "\xE2\x80\xA6";

// A chain of steps and the text of its last place written whole: the start "z", aDepth members named aName,
// then "k7", "[3]" and "x".
struct TDeepPlace {
    // Each step is built from the one before it. A deque keeps references to its elements valid
    // while it grows at the end, which a vector would not. aName must outlive the object, as the
    // steps only view it.
    TDeepPlace(std::size_t aDepth, const std::string& aName)
    {
        FSteps.emplace_back("z");
        FFull = "z";
        for (std::size_t i = 0; i < aDepth; ++i) {
            FSteps.emplace_back(FSteps.back(), aName);
            // A long name is shortened within its own step before the place as a whole is cut, so
            // the full text has to contain the shortened name.
            FFull += "/" + CutForFinding(aName);
        }
        FSteps.emplace_back(FSteps.back(), "k7");
        FSteps.emplace_back(FSteps.back(), std::size_t{3});
        FSteps.emplace_back(FSteps.back(), "x");
        FFull += "/k7[3]/x";
    }

    std::deque<TFindingPath> FSteps;
    std::string FFull;
};

bool IsValidUtf8Start(std::string_view aText)
{
    // UTF-8 continuation bytes have 10 as their top two bits: 0x82 gives 0x80 and is refused,
    // while the lead byte 0xE2 gives 0xC0 and passes.
    return aText.empty() || (static_cast<unsigned char>(aText.front()) & 0xC0) != 0x80;
}

TEST(FindingPlace, APlaceUpToTheLimitStaysWholeAndALongerOneKeepsItsStartAndEndAroundAnEllipsis)
{
    const struct {
        std::size_t Depth;
        std::string Name;
        bool Cut;
    } cases[] = {
        {2, "components", false},
        {12, std::string(300, 'n'), false},                          // each name cut to 256 characters, 3.1 KB in all
        {480, std::string(256, 'n'), true},                          // the place cut before a step on each side
        {200, "\xC3\xA9" + std::string(30, 'e'), true},              // shorter steps, two-byte characters
        {20, std::string(400, '\xE4') + std::string(1, 'x'), true},  // not UTF-8 at all: still bounded
    };
    for (const auto& c : cases) {
        const TDeepPlace place(c.Depth, c.Name);
        const std::string text = place.FSteps.back().Text();
        EXPECT_EQ(text, CutPlaceForFinding(place.FFull)) << c.Depth;
        if (!c.Cut) {
            EXPECT_EQ(text, place.FFull);
            continue;
        }
        ASSERT_LE(text.size(), MaxPlaceBytes) << c.Depth;
        // The names quoted may hold an ellipsis of their own: one of them must be the one the cut put in.
        std::string_view start;
        std::string_view end;
        // Tries each ellipsis in turn and accepts one only if the text before it begins the full
        // place and the text after it ends it. If none fits, both views stay empty and the checks
        // below fail.
        for (std::size_t at = text.find(Ellipsis); at != std::string::npos; at = text.find(Ellipsis, at + 1)) {
            const std::string_view before = std::string_view(text).substr(0, at);
            const std::string_view after = std::string_view(text).substr(at + Ellipsis.size());
            if (place.FFull.starts_with(before) && place.FFull.ends_with(after)) {
                start = before;
                end = after;
            }
        }
        EXPECT_TRUE(end.ends_with("/k7[3]/x")) << text;
        // Guards against a cut that respects the limit by throwing nearly everything away.
        EXPECT_GT(start.size() + end.size(), MaxPlaceBytes / 4) << text;
    }
}

TEST(FindingPlace, AStepLongerThanHalfTheLimitIsCutBetweenCharacters)
{
    // Three-byte characters with no step to cut before: both sides are cut where a character starts.
    std::string place = "a";
    // Makes 1 + 3 × 1500 + 1 = 4502 bytes, which must stay above MaxPlaceBytes or no ellipsis
    // appears.
    for (int i = 0; i < 1500; ++i)
        place += "\xE2\x82\xAC";
    place += "b";
    const std::string cut = CutPlaceForFinding(place);
    ASSERT_LE(cut.size(), MaxPlaceBytes);
    const std::size_t ellipsis = cut.find(Ellipsis);
    ASSERT_NE(ellipsis, std::string::npos);
    const std::string end = cut.substr(ellipsis + Ellipsis.size());
    EXPECT_TRUE(place.starts_with(cut.substr(0, ellipsis)));
    EXPECT_TRUE(place.ends_with(end));
    EXPECT_TRUE(IsValidUtf8Start(end)) << end.substr(0, 8);
    // After the single byte "a", characters start at 1, 4, 7 and so on, so a clean cut lies a
    // multiple of three past index 1.
    EXPECT_EQ((ellipsis - 1) % 3, 0u) << "the start ends inside a character";
}

TEST(FindingPlace, FindingsKeepOnlyTheCutPlace)
{
    const TDeepPlace place(480, std::string(256, 'n'));
    TFindings findings;
    findings.Error(TFindingKind::fkDuplicateBomRef, place.FFull, "duplicate bom-ref \"r0\"");
    findings.Error(TFindingKind::fkDuplicateBomRef, "<file>", "file too large");
    EXPECT_EQ(findings[0].Place(), CutPlaceForFinding(place.FFull));
    EXPECT_EQ(findings[0].Line(), "error: " + CutPlaceForFinding(place.FFull) + " - duplicate bom-ref \"r0\"");
    EXPECT_EQ(findings[1].Place(), "<file>");
}

TEST(FindingPlace, AFindingMadeFromAPathKeepsItsPlaceItsPointerAndWhereItsValueBegins)
{
    const auto document = ParseJson("{\"a/b\": [1,\n  {\"~x\": null}]}");
    ASSERT_TRUE(document);
    const TJsonValue& root = document->Root();
    const TJsonValue& list = *root.Find("a/b");
    const TFindingPath start("", &root);
    const TFindingPath member(start, "a/b", &list);
    const TFindingPath item(member, 1, &list.Elements()[1]);
    // Has no value because the member doesn't exist, so its position falls back to that of the
    // enclosing object.
    const TFindingPath missing(item, "~x/y");

    // The steps view the name, which must outlive them.
    const std::string name(256, 'n');
    const TDeepPlace deep(480, name);
    TFindings findings;
    findings.Add(TFindingLevel::flError, TFindingKind::fkRequiredMember, missing, "missing");
    findings.Add(TFindingLevel::flWarning, TFindingKind::fkDuplicateBomRef, deep.FSteps.back(), "deep");
    findings.Error(TFindingKind::fkFileUnreadable, "<file>", "cannot read", {4, 2});
    // Fills in positions from the source text; the finding given {4, 2} explicitly must keep it.
    findings.Locate(document->Source());

    EXPECT_EQ(findings[0].Line(), "error: /a/b[1]/~x/y - missing");
    // The pointer escapes ~ as ~0 and / as ~1 and writes an index as a plain step, whereas the
    // place shows names unescaped and indexes in brackets.
    EXPECT_EQ(findings.Pointer(0), "/a~1b/1/~0x~1y");
    EXPECT_EQ(findings[0].Position, (TTextPosition{2, 3})) << "a missing member is where its object begins";
    EXPECT_EQ(findings[1].Place(), deep.FSteps.back().Text());
    const std::string pointer = findings.Pointer(1);
    EXPECT_LE(pointer.size(), MaxPlaceBytes);
    EXPECT_TRUE(pointer.starts_with("/z/nnn")) << pointer.substr(0, 16);
    EXPECT_TRUE(pointer.ends_with("/k7/3/x")) << pointer;
    EXPECT_NE(pointer.find(Ellipsis), std::string::npos);
    EXPECT_EQ(findings[2].Place(), "<file>");
    EXPECT_EQ(findings.Pointer(2), "");
    EXPECT_EQ(findings[2].Position, (TTextPosition{4, 2}));
}

}  // namespace
}  // namespace Ledgerwick

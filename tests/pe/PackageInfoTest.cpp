#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pe/PePackageInfo.h"
#include "tests/fixtures/PackageInfoBuilder.h"
#include "tests/fixtures/PeBuilder.h"
#include "tests/fixtures/PeakMemory.h"

namespace Ledgerwick {
namespace {

using namespace Testing;

std::vector<std::string> UnitNames(const TPackageInfo& aInfo)
{
    std::vector<std::string> names;
    for (const TContainedUnit& unit : aInfo.Contains)
        names.push_back(unit.Name);
    return names;
}

TEST(PackageInfo, ReadsPackagesAndProgramsOfBothWidths)
{
    const TPackageInfoContent package{PackageInfoPackage,
                                      {"rtl370"},
                                      {{0, "Vcl.Forms"}, {UnitImplicit, "Vcl.Consts"}, {0, "Gr\xC3\xBC\xC3\x9F"}},
                                      "vcl370"};
    const TPackageInfoContent program{PackageInfoProgram, {"rtl", "vcl370.bpl"}, {{UnitMain, "Demo"}, {0, "Main"}}, {}};
    for (const bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "PE32+" : "PE32");
        TPeImage image;
        image.Pe32Plus = plus;
        image.RcData["PACKAGEINFO"] = PackageInfoBytes(package);
        const auto info = ReadPePackageInfo(TMemoryBytes(image.Build()));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Kind(), TModuleKind::mkPackage);
        EXPECT_EQ(info->Producer(), 3u);
        EXPECT_EQ(info->Requires, std::vector<std::string>{"rtl370"});
        EXPECT_EQ(UnitNames(*info), (std::vector<std::string>{"Vcl.Forms", "Vcl.Consts", "Gr\xC3\xBC\xC3\x9F"}));
        EXPECT_TRUE(info->Contains[1].IsImplicit());
        EXPECT_FALSE(info->Contains[0].IsMainUnit());
        EXPECT_EQ(info->PackageName, "vcl370");
        EXPECT_EQ(info->Problem, "");

        image.RcData["PACKAGEINFO"] = PackageInfoBytes(program);
        const auto programInfo = ReadPePackageInfo(TMemoryBytes(image.Build()));
        ASSERT_TRUE(programInfo);
        EXPECT_EQ(programInfo->Kind(), TModuleKind::mkProgram);
        EXPECT_TRUE(programInfo->Contains[0].IsMainUnit());
        EXPECT_EQ(programInfo->PackageName, "") << "only a package names itself";
        EXPECT_EQ(programInfo->Problem, "");
    }
    TPeImage bare;
    EXPECT_FALSE(ReadPePackageInfo(TMemoryBytes(bare.Build())));
}

std::string U32(std::uint32_t aValue)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((aValue >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(PackageInfo, DamagedResourcesKeepWhatWasReadAndSayWhereTheyEnd)
{
    const std::string flags = U32(PackageInfoPackage);
    const std::string program = U32(PackageInfoProgram);
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::size_t Requires;
        std::vector<std::string> Units;
        std::string Problem;
    };
    const std::vector<TCase> cases = {
        {"empty", "", 0, {}, "it ends inside the flags"},
        {"flags only", flags, 0, {}, "it ends inside the count of required packages"},
        {"count past the data",
         flags + U32(3) + std::string("\x01rtl\0", 5),
         1,
         {},
         "it ends before required package 2 of 3"},
        {"name without an end",
         flags + U32(1) + "\x01rtl",
         0,
         {},
         "it ends inside the name of required package 1 of 1, which has no end"},
        {"no unit count", flags + U32(0) + "\x01", 0, {}, "it ends inside the count of contained units"},
        {"unit name without an end",
         program + U32(0) + U32(2) +
             std::string("\x00\x05"
                         "A\0\x00\x05"
                         "B",
                         7),
         0,
         {"A"},
         "it ends inside the name of unit 2 of 2, which has no end"},
        {"unit without its hash",
         program + U32(0) + U32(1) + std::string("\x00", 1),
         0,
         {},
         "it ends before the hash of unit 1 of 1"},
        {"huge unit count",
         program + U32(0) + U32(0xFFFFFFFFu) +
             std::string("\x00\x05"
                         "A\0",
                         4),
         0,
         {"A"},
         "it ends before unit 2 of 4294967295"},
        {"package without its own name",
         flags + U32(0) + U32(0),
         0,
         {},
         "it ends inside the package's own name, which has no end"},
        {"names in the ANSI code page",
         program + U32(0) + U32(1) +
             std::string("\x00\x05"
                         "Caf\xE9\0",
                         7),
         0,
         {"Caf\xC3\xA9"},
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPackageInfo info = ParsePackageInfo(c.Bytes);
        EXPECT_EQ(info.Requires.size(), c.Requires);
        EXPECT_EQ(UnitNames(info), c.Units);
        EXPECT_EQ(info.Problem, c.Problem);
    }
}

TEST(PackageInfo, AHugeCountOverALargeResourceStaysInProportion)
{
    // 16 MiB of three-byte units behind a count that claims four thousand million.
    std::string bytes = U32(PackageInfoProgram) + U32(0) + U32(0xFFFFFFFFu);
    const std::string unit("\x00\x05"
                           "A\0",
                           4);
    while (bytes.size() < (16u << 20))
        bytes += unit;
    const std::uint64_t before = PeakResidentBytes();
    const TPackageInfo info = ParsePackageInfo(bytes);
    const std::uint64_t growth = PeakResidentBytes() - before;
    EXPECT_EQ(info.Contains.size(), 1u << 18);
    EXPECT_EQ(info.Problem, "it declares 4294967295 units; only the first 262144 are read");
    EXPECT_LT(growth, 256u << 20) << growth;
}

}  // namespace
}  // namespace Ledgerwick

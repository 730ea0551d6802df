/*
 * Decodes a module's PACKAGEINFO resource into its flags, required packages, contained units and,
 * for a package, its own name. A cursor-based reader consumes the fields strictly in the order
 * they are stored, since the variable-length names leave no way to jump ahead. The first failure
 * stops the parse and leaves a message; what was read before it stays in the result, so a caller
 * should look at Problem before taking the lists as complete.
 */
#include "pe/PePackageInfo.h"

#include "pe/PeFile.h"
#include "pe/PeResources.h"
#include "platform/Encoding.h"

namespace Ledgerwick {

namespace {

// Reads the resource front to back; each step either takes what it asked for or records why it could not.
class TPackageInfoReader {
public:
    // Keeps only a view, so the data must outlive the reader; the names it hands out are copies.
    explicit TPackageInfoReader(std::string_view aData) : FData(aData) {}

    // On failure the position stays where it was and the message completes "it ends inside ...".
    bool U32(std::uint32_t& aValue, const char* aWhat)
    {
        if (!ReadU32(FData, FAt, aValue))
            return Fail(std::string("it ends inside ") + aWhat);
        FAt += 4;
        return true;
    }

    bool Byte(std::uint8_t& aValue, const std::string& aWhat)
    {
        if (FAt >= FData.size())
            return Fail("it ends before " + aWhat);
        aValue = static_cast<std::uint8_t>(FData[FAt++]);
        return true;
    }

    bool Name(std::string& aName, const std::string& aWhat)
    {
        const std::size_t zero = FData.find('\0', FAt);
        if (zero == std::string_view::npos)
            return Fail("it ends inside " + aWhat + ", which has no end");
        const std::string_view bytes = FData.substr(FAt, zero - FAt);
        // Bytes that are valid UTF-8 are kept as they are; only others are converted from the ANSI
        // code page, so either way the name comes out as UTF-8.
        aName = IsValidUtf8(bytes) ? std::string(bytes) : AnsiToUtf8(bytes);
        FAt = zero + 1;
        return true;
    }

    void Stop(std::string aProblem) { FProblem = std::move(aProblem); }
    std::string TakeProblem() { return std::move(FProblem); }

private:
    bool Fail(std::string aProblem)
    {
        Stop(std::move(aProblem));
        return false;
    }

    std::string_view FData;
    std::size_t FAt = 0;
    std::string FProblem;
};

// Far above what any module lists (a large program contains a few thousand units), so that a crafted count
// over a large resource cannot make the lists many times larger than the resource.
constexpr std::uint32_t MaxEntries = 1u << 18;

std::string OfCount(std::uint32_t aIndex, std::uint32_t aCount)
{
    // Indexes count from 0 and messages from 1: index 0 of 3 reads "1 of 3".
    return std::to_string(aIndex + 1) + " of " + std::to_string(aCount);
}

void Read(TPackageInfoReader& aReader, TPackageInfo& aInfo)
{
    std::uint32_t count = 0;
    if (!aReader.U32(aInfo.Flags, "the flags") || !aReader.U32(count, "the count of required packages"))
        return;
    // Each entry takes at least two bytes, so a count past the data ends the loop at the data's end.
    for (std::uint32_t i = 0; i < count; ++i) {
        // Tested before an entry is read, so a count of exactly 262144 is read in full without a
        // message, and one more stops here. Stopping also leaves the later fields unread, as their
        // position is unknown until every entry has been passed.
        if (i == MaxEntries)
            return aReader.Stop("it declares " + std::to_string(count) + " required packages; only the first " +
                                std::to_string(MaxEntries) + " are read");
        // The hash is read only to move past it to the name.
        std::uint8_t hash = 0;
        std::string name;
        const std::string what = "required package " + OfCount(i, count);
        if (!aReader.Byte(hash, what) || !aReader.Name(name, "the name of " + what))
            return;
        aInfo.Requires.push_back(std::move(name));
    }
    if (!aReader.U32(count, "the count of contained units"))
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i == MaxEntries)
            return aReader.Stop("it declares " + std::to_string(count) + " units; only the first " +
                                std::to_string(MaxEntries) + " are read");
        TContainedUnit unit;
        std::uint8_t hash = 0;
        const std::string what = "unit " + OfCount(i, count);
        if (!aReader.Byte(unit.Flags, what) || !aReader.Byte(hash, "the hash of " + what) ||
            !aReader.Name(unit.Name, "the name of " + what))
            return;
        aInfo.Contains.push_back(std::move(unit));
    }
    // Needs the flags read at the start. The result can be ignored because a failed read has
    // already recorded its problem and nothing follows.
    if (aInfo.Kind() == TModuleKind::mkPackage)
        aReader.Name(aInfo.PackageName, "the package's own name");
}

}  // namespace

TModuleKind TPackageInfo::Kind() const
{
    // The top two bits hold the kind: flags of 0x40000000 give 1, a package. The shift leaves 0 to
    // 3, so the default stands for 3 alone.
    switch (Flags >> 30) {
    case 0:
        return TModuleKind::mkProgram;
    case 1:
        return TModuleKind::mkPackage;
    case 2:
        return TModuleKind::mkLibrary;
    default:
        return TModuleKind::mkUnknown;
    }
}

TPackageInfo ParsePackageInfo(std::string_view aData)
{
    TPackageInfo info;
    TPackageInfoReader reader(aData);
    Read(reader, info);
    // Empty when every step succeeded.
    info.Problem = reader.TakeProblem();
    return info;
}

std::optional<TPackageInfo> ReadPePackageInfo(const TByteSource& aImage)
{
    // An absent resource gives no value at all, whereas a damaged one gives a value with its
    // Problem set.
    const std::optional<std::string> data = ReadPeRcData(aImage, "PACKAGEINFO");
    if (!data)
        return std::nullopt;
    return ParsePackageInfo(*data);
}

}  // namespace Ledgerwick

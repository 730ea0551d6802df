#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ByteSource.h"

namespace Ledgerwick {

/// What a module built by Delphi or C++Builder is, from bits 30 and 31 of its package information's flags.
enum class TModuleKind { mkProgram, mkPackage, mkLibrary, mkUnknown };

/// One unit a module contains.
struct TContainedUnit {
    std::string Name;
    std::uint8_t Flags = 0;

    /// The unit that is the module itself (the program's main unit).
    bool IsMainUnit() const { return (Flags & 0x01) != 0; }
    /// A unit the compiler pulled in without the module naming it.
    bool IsImplicit() const { return (Flags & 0x10) != 0; }
};

/// The RCDATA resource "PACKAGEINFO" as far as it could be read: the packages a module requires, the units it
/// contains and, for a package, its own name. Names are UTF-8; a name that is not well-formed UTF-8 is taken in
/// the ANSI code page, as older compilers wrote it.
struct TPackageInfo {
    std::uint32_t Flags = 0;
    std::vector<std::string> Requires;
    std::vector<TContainedUnit> Contains;
    std::string PackageName;
    /// Empty when the resource was read to its end as it declares itself; else what stopped the reading, such
    /// as "it ends inside the name of unit 3 of 40". Everything read before that point is kept.
    std::string Problem;

    TModuleKind Kind() const;
    /// 2 for C++, 3 for Pascal, from bits 26 and 27.
    unsigned Producer() const { return (Flags >> 26) & 0x3u; }
};

/// Reads the resource's bytes. The counts it declares are never trusted for memory: entries are taken one by
/// one while bytes remain, so time and memory stay proportional to the bytes. Never raises.
TPackageInfo ParsePackageInfo(std::string_view aData);

/// The package information of a PE32 or PE32+ image, or nothing when the image has no "PACKAGEINFO" resource.
/// Only a source that fails to read raises its own error.
std::optional<TPackageInfo> ReadPePackageInfo(const TByteSource& aImage);

}  // namespace Ledgerwick

#include "delivery/OwnComponents.h"

#include <algorithm>
#include <array>
#include <span>

namespace Ledgerwick {

namespace {

// Qt is offered under any of these; the deliveries take it under the LGPL, whose text they carry.
constexpr std::string_view QtLicence = "LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only";
constexpr std::string_view GccRuntimeLicence = "GPL-3.0-or-later WITH GCC-exception-3.1";
constexpr std::string_view Pcre2Licence = "BSD-3-Clause WITH PCRE2-exception";
constexpr std::string_view QtCompany = "The Qt Company";
constexpr std::string_view QtUrl = "https://www.qt.io";
constexpr std::string_view Gnu = "Free Software Foundation, Inc.";
constexpr std::string_view GccUrl = "https://gcc.gnu.org";
constexpr std::string_view Pcre2Maintainer = "PCRE2 project";
constexpr std::string_view Pcre2Url = "https://github.com/PCRE2Project/pcre2";
constexpr std::string_view Cli11Maintainer = "CLIUtils";
constexpr std::string_view Cli11Url = "https://github.com/CLIUtils/CLI11";
constexpr std::string_view RapidJsonMaintainer = "THL A29 Limited, a Tencent company";
constexpr std::string_view RapidJsonUrl = "https://rapidjson.org";

// Both deliveries compile in the headers of CLI11 and RapidJSON.
const TComponentFacts Cli11{
    "cli11", "CLI11, the command-line parser (header-only, compiled in)", "BSD-3-Clause", Cli11Maintainer, Cli11Url, {},
    "CLI11"};
const TComponentFacts RapidJson{
    "rapidjson", "RapidJSON, the JSON parser (header-only, compiled in)", "MIT", RapidJsonMaintainer, RapidJsonUrl, {},
    "RapidJSON"};

// The Windows build compiles Qt and PCRE2 from Debian's source packages and carries the MinGW-w64 run time that
// Debian's cross compiler ships; each is named by its Debian source package. The installer's uninstaller is NSIS's
// own program.
const std::array WindowsComponents{
    TComponentFacts{"qt6-base",
                    "Qt 6 Core, Gui and Widgets, with the Windows platform plugin and style",
                    QtLicence,
                    QtCompany,
                    QtUrl,
                    {"gcc-mingw-w64", "mingw-w64"},
                    "Qt"},
    TComponentFacts{"pcre2",
                    "PCRE2, the regular expression library (8-bit, linked statically)",
                    Pcre2Licence,
                    Pcre2Maintainer,
                    Pcre2Url,
                    {},
                    "PCRE2"},
    TComponentFacts{"gcc-mingw-w64",
                    "GCC's C++ and support run time for MinGW-w64",
                    GccRuntimeLicence,
                    Gnu,
                    GccUrl,
                    {"mingw-w64"},
                    "GCC run time"},
    TComponentFacts{"mingw-w64",
                    "MinGW-w64's POSIX threads library for Windows (winpthreads)",
                    "MIT AND BSD-3-Clause",
                    "mingw-w64 project",
                    "https://www.mingw-w64.org",
                    {},
                    "mingw-w64 winpthreads"},
    Cli11,
    RapidJson,
};

// The Debian package links Qt, PCRE2, GCC's run time and the C library as the system installs them; each is named
// by its Debian source package.
const std::array DebianComponents{
    TComponentFacts{"qt6-base", "Qt 6 Core, Gui and Widgets", QtLicence, QtCompany, QtUrl, {"gcc", "glibc"}, "Qt"},
    TComponentFacts{"pcre2",
                    "PCRE2, the regular expression library (8-bit)",
                    Pcre2Licence,
                    Pcre2Maintainer,
                    Pcre2Url,
                    {"glibc"},
                    "PCRE2"},
    TComponentFacts{"gcc",
                    "GCC's run time: the C++ standard library libstdc++ and the support library libgcc_s",
                    GccRuntimeLicence,
                    Gnu,
                    GccUrl,
                    {"glibc"},
                    "GCC run time"},
    TComponentFacts{
        "glibc", "The GNU C library", "LGPL-2.1-or-later", Gnu, "https://www.gnu.org/software/libc", {}, "glibc"},
    Cli11,
    RapidJson,
};

}  // namespace

// Debian names the source of each GCC release by its major version (gcc-12, gcc-14).
bool NamesPackage(std::string_view aFactsPackage, std::string_view aPackage)
{
    if (aFactsPackage == aPackage)
        return true;
    if (aFactsPackage != "gcc" || !aPackage.starts_with("gcc-") || aPackage.size() == 4)
        return false;
    const std::string_view major = aPackage.substr(4);
    return std::all_of(major.begin(), major.end(), [](char aChar) { return aChar >= '0' && aChar <= '9'; });
}

const TComponentFacts* FindComponentFacts(TDeliveryKind aKind, std::string_view aPackage)
{
    for (const TComponentFacts& facts : aKind == TDeliveryKind::dkWindows
                                            ? std::span<const TComponentFacts>(WindowsComponents)
                                            : std::span<const TComponentFacts>(DebianComponents))
        if (NamesPackage(facts.Package, aPackage))
            return &facts;
    return nullptr;
}

}  // namespace Ledgerwick

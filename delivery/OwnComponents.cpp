#include "delivery/OwnComponents.h"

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

const TComponentFacts Cli11{"libcli11-dev", "CLI11, the command-line parser (header-only, compiled in)",
                            "BSD-3-Clause", Cli11Maintainer,
                            Cli11Url,       {}};
const TComponentFacts RapidJson{"rapidjson-dev", "RapidJSON, the JSON parser (header-only, compiled in)",
                                "MIT",           RapidJsonMaintainer,
                                RapidJsonUrl,    {}};

// The Windows build compiles Qt and PCRE2 from Debian's source packages, compiles in the headers of CLI11 and
// RapidJSON and carries the MinGW-w64 run time that Debian's cross compiler ships; each is named by its Debian
// source package. The installer's uninstaller is NSIS's own program.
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
    TComponentFacts{"cli11", Cli11.Description, Cli11.Licence, Cli11.Supplier, Cli11.SupplierUrl, {}, "CLI11"},
    TComponentFacts{"rapidjson",
                    RapidJson.Description,
                    RapidJson.Licence,
                    RapidJson.Supplier,
                    RapidJson.SupplierUrl,
                    {},
                    "RapidJSON"},
};

const std::array DebianComponents{
    TComponentFacts{"libqt6widgets6",
                    "Qt 6 Widgets",
                    QtLicence,
                    QtCompany,
                    QtUrl,
                    {"libqt6gui6", "libqt6core6", "libstdc++6", "libgcc-s1", "libc6"}},
    TComponentFacts{
        "libqt6gui6", "Qt 6 Gui", QtLicence, QtCompany, QtUrl, {"libqt6core6", "libstdc++6", "libgcc-s1", "libc6"}},
    TComponentFacts{"libqt6core6", "Qt 6 Core", QtLicence, QtCompany, QtUrl, {"libstdc++6", "libgcc-s1", "libc6"}},
    TComponentFacts{"libpcre2-8-0",
                    "PCRE2, the regular expression library (8-bit)",
                    Pcre2Licence,
                    Pcre2Maintainer,
                    Pcre2Url,
                    {"libc6"}},
    TComponentFacts{"libstdc++6", "GCC's C++ standard library", GccRuntimeLicence, Gnu, GccUrl, {"libgcc-s1", "libc6"}},
    TComponentFacts{"libgcc-s1", "GCC's support library", GccRuntimeLicence, Gnu, GccUrl, {"libc6"}},
    TComponentFacts{"libc6", "The GNU C library", "LGPL-2.1-or-later", Gnu, "https://www.gnu.org/software/libc", {}},
    Cli11,
    RapidJson,
};

}  // namespace

const TComponentFacts* FindComponentFacts(TDeliveryKind aKind, std::string_view aPackage)
{
    for (const TComponentFacts& facts : aKind == TDeliveryKind::dkWindows
                                            ? std::span<const TComponentFacts>(WindowsComponents)
                                            : std::span<const TComponentFacts>(DebianComponents))
        if (facts.Package == aPackage)
            return &facts;
    return nullptr;
}

}  // namespace Ledgerwick

// Writes Ledgerwick's own SBOM for one delivery from the list of Debian packages that the packaging found it
// carries or links (and, for a delivery that lists them, its files and the code its packages carry inside), and checks
// it with the project's validator before the file is written. A package whose facts the program does not know is
// described from its Debian copyright file, so that no package fails the build; a note on the standard error names it.
#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "delivery/DebianNames.h"
#include "delivery/OwnSbom.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/FileWrite.h"
#include "platform/Path.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "sbom/Ledgerwick.JsonText.h"
#include "validation/Ledgerwick.CdxValidator.h"
#include "validation/SchemaStore.h"

namespace {

// The lines of a list that are not blank, each given to aParse.
template <typename TParse> auto ReadList(const std::string& aPath, TParse aParse)
{
    std::vector<decltype(aParse(std::string()))> items;
    const std::string text = Ledgerwick::ReadTextFile(aPath);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(std::string_view(text).substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Ledgerwick::Trim(line).empty())
            items.push_back(aParse(line));
        start = end + 1;
    }
    return items;
}

// A package name holds no separator and no "..", so the path stays inside aFolder; BuildOwnSbom refuses the
// lines with any other name.
void ReadCopyrightFiles(Ledgerwick::TDelivery& aDelivery, const std::string& aFolder)
{
    for (const Ledgerwick::TDeliveredPackage& package : aDelivery.Packages) {
        if (Ledgerwick::FindComponentFacts(aDelivery.Kind, package.Name) != nullptr ||
            !Ledgerwick::IsDebianPackageName(package.Name))
            continue;
        const std::string path = Ledgerwick::PathJoin(Ledgerwick::PathJoin(aFolder, package.Name), "copyright");
        if (Ledgerwick::FileExists(path)) {
            aDelivery.Copyrights[package.Name] = Ledgerwick::ReadTextFile(path);
            std::cerr << "ledgerwick-own-sbom: " << package.Name << " is described from " << path << '\n';
        } else {
            std::cerr << "ledgerwick-own-sbom: " << package.Name << " has no " << path
                      << "; it is listed without a licence\n";
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app("Writes Ledgerwick's own CycloneDX SBOM for a delivery", "ledgerwick-own-sbom");
    Ledgerwick::TDelivery delivery;
    std::string packageList;
    std::string output;
    const std::map<std::string, Ledgerwick::TDeliveryKind> kinds{{"windows", Ledgerwick::TDeliveryKind::dkWindows},
                                                                 {"debian", Ledgerwick::TDeliveryKind::dkDebian}};
    app.add_option("--kind", delivery.Kind, "windows or debian")->required()->transform(CLI::CheckedTransformer(kinds));
    app.add_option("--version", delivery.Version, "Ledgerwick's version")->required();
    app.add_option("--arch", delivery.Architecture, "The Debian architecture of the Debian package");
    app.add_option("--packages", packageList, "A file of lines name:architecture=version")->required();
    app.add_option("--output", output, "The SBOM file to write")->required();
    std::string fileList;
    app.add_option("--files", fileList, "A file of lines NAME SHA256 PART[,PART...]: the files the delivery ships");
    std::string partList;
    app.add_option("--parts", partList,
                   "A file of tab-separated lines WITHIN ID NAME VERSION LICENCE-ID LICENCE WEBSITE: code a package "
                   "carries inside");
    std::string copyrightFolder = "/usr/share/doc";
    app.add_option("--copyright-folder", copyrightFolder,
                   "Where the Debian copyright files of packages without known facts are, as NAME/copyright")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    try {
        delivery.Packages = ReadList(packageList, [](const std::string& aLine) {
            return Ledgerwick::ParseDeliveredPackage(Ledgerwick::Trim(aLine));
        });
        if (!fileList.empty())
            delivery.Files = ReadList(fileList, [](const std::string& aLine) {
                return Ledgerwick::ParseDeliveredFile(Ledgerwick::Trim(aLine));
            });
        if (!partList.empty()) {
            Ledgerwick::TSchemaStore schemas(Ledgerwick::LoadResourceText);
            const Ledgerwick::TVocabulary& vocabulary = *schemas.Ensure().Vocabulary;
            const auto isSpdxId = [&vocabulary](std::string_view aId) {
                return vocabulary.SpdxIds && vocabulary.SpdxIds->Contains(aId);
            };
            delivery.Parts = ReadList(partList, [&isSpdxId](const std::string& aLine) {
                return Ledgerwick::ParseBundledPart(aLine, isSpdxId);
            });
        }
        ReadCopyrightFiles(delivery, copyrightFolder);
        const std::string text = Ledgerwick::FormatJson(Ledgerwick::BuildOwnSbom(delivery).Root(), 2);
        const std::vector<std::string> findings = Ledgerwick::TCdxValidator::ValidateText(text);
        if (!findings.empty()) {
            for (const std::string& finding : findings)
                std::cerr << "ledgerwick-own-sbom: " << finding << '\n';
            std::cerr << "ledgerwick-own-sbom: the SBOM fails validation; " << output << " is not written\n";
            return 1;
        }
        Ledgerwick::WriteFileReplacing(output, text);
    } catch (const std::exception& error) {
        std::cerr << "ledgerwick-own-sbom: " << Ledgerwick::ErrorMessage(error) << '\n';
        return 1;
    }
    return 0;
}

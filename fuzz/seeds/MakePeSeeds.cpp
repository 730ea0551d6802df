// Writes PE images made by the test image builder into a folder, as the first inputs of the PE reader's fuzz
// target: complete PE32 and PE32+ images and the damaged forms the builder knows.
#include <cstdio>
#include <string>

#include "tests/fixtures/PeBuilder.h"

using namespace Ledgerwick::Testing;

int main(int aArgc, char** aArgv)
{
    if (aArgc != 2) {
        std::fprintf(stderr, "usage: make_pe_seeds <folder>\n");
        return 2;
    }
    const std::string folder = aArgv[1];
    const TPeDamage damages[] = {TPeDamage::pdNone,
                                 TPeDamage::pdShort,
                                 TPeDamage::pdNoPeSignature,
                                 TPeDamage::pdLfanewNegative,
                                 TPeDamage::pdHeadersCut,
                                 TPeDamage::pdSectionTablePastEnd,
                                 TPeDamage::pdUnterminatedName};
    int count = 0;
    for (const bool plus : {false, true}) {
        for (const TPeDamage damage : damages) {
            TPeImage image;
            image.Pe32Plus = plus;
            image.Damage = damage;
            image.Imports = {"rtl370.bpl", "VCL370.BPL", "kernel32.dll"};
            image.FileVersion = TVersionNumbers{29, 0, 51961, 7529};
            image.Strings = {{0x0409, 1200, {{"FileDescription", "Runtime"}, {"LegalCopyright", "(c)"}}},
                             {0x0407, 1252, {{"FileDescription", "Laufzeit"}}}};
            image.RcData["DESCRIPTION"] = Utf16z("Package description");
            image.RcData["PACKAGEINFO"] = "info";
            image.Manifest = "<assembly/>";
            image.WriteFile(folder + "/seed-" + std::to_string(count++) + ".bpl");
        }
    }
    return 0;
}

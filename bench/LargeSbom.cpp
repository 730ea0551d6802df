/*
 * Builds the text of a CycloneDX 1.7 document by appending strings. One loop writes the components
 * and a second their dependency entries; both derive the names from the index, so every reference
 * between libraries matches a bom-ref. The same count gives the same text each time.
 */
#include "bench/LargeSbom.h"

namespace Ledgerwick {

std::string GenerateLargeSbom(int aComponents)
{
    std::string text = R"({"bomFormat": "CycloneDX", "specVersion": "1.7",
  "serialNumber": "urn:uuid:3e671687-395b-41f5-a30f-a58921a69b79", "version": 1,
  "metadata": {"lifecycles": [{"phase": "build"}], "tools": {"components": [{"type": "application", "name": "t"}]},
    "component": {"type": "library", "name": "root", "bom-ref": "root", "purl": "pkg:generic/root@1.0"}},
  "components": [)";
    for (int i = 0; i < aComponents; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0)
            text += ",";
        text += "\n    {\"type\": \"library\", \"name\": \"lib" + n + "\", \"version\": \"1.0." + n +
                "\", \"bom-ref\": \"lib" + n + "\", \"purl\": \"pkg:generic/lib" + n + "@1.0." + n +
                "\", \"licenses\": [{\"license\": {\"id\": \"MIT\", \"acknowledgement\": \"declared\"}}], "
                "\"hashes\": [{\"alg\": \"SHA-256\", \"content\": "
                "\"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\"}], "
                "\"externalReferences\": [{\"url\": \"https://example.org/lib" +
                n + "\", \"type\": \"website\"}], \"properties\": [{\"name\": \"folder\", \"value\": \"lib" + n +
                "\"}]}";
    }
    text += "],\n  \"dependencies\": [{\"ref\": \"root\", \"dependsOn\": [\"lib0\"]}";
    for (int i = 0; i < aComponents; ++i) {
        // The comma needs no test here, unlike in the first loop, because root's entry always
        // stands before.
        text += ",\n    {\"ref\": \"lib" + std::to_string(i) + "\", \"dependsOn\": [";
        // Each library depends on the next, and the last on none: with three, lib0 names lib1,
        // lib1 names lib2, and lib2 has an empty list.
        if (i + 1 < aComponents)
            text += "\"lib" + std::to_string(i + 1) + "\"";
        text += "]}";
    }
    return text + "]}\n";
}

}  // namespace Ledgerwick

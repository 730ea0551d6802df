/*
 * Turns a path into a URI reference: Windows spellings are first brought to forward slashes and a
 * plain drive or server form, then a prefix is chosen and the rest is percent-encoded.
 */
#include "platform/FileUri.h"

#include "platform/Text.h"

namespace Ledgerwick {

namespace {

// The unreserved characters of RFC 3986 and the separator of the path's parts.
bool StaysInPath(unsigned char aByte)
{
    return (aByte >= 'A' && aByte <= 'Z') || (aByte >= 'a' && aByte <= 'z') || (aByte >= '0' && aByte <= '9') ||
           aByte == '-' || aByte == '.' || aByte == '_' || aByte == '~' || aByte == '/';
}

void AppendEncoded(std::string& aOut, std::string_view aPath)
{
    aOut += PercentEncode(aPath, StaysInPath);
}

#ifdef _WIN32
bool IsDriveLetter(std::string_view aPath)
{
    return aPath.size() >= 2 && aPath[1] == ':' &&
           ((aPath[0] >= 'A' && aPath[0] <= 'Z') || (aPath[0] >= 'a' && aPath[0] <= 'z'));
}
#endif

}  // namespace

std::string FileUriReference(std::string_view aPath)
{
    std::string path(aPath);
    std::string uri;
#ifdef _WIN32
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    if (path.rfind("//?/UNC/", 0) == 0)
        path = "//" + path.substr(8);
    else if (path.rfind("//?/", 0) == 0)
        path = path.substr(4);
    if (IsDriveLetter(path)) {
        uri = "file:///";
        // The drive's colon is appended unencoded, since StaysInPath does not let it through.
        uri.append(path, 0, 2);
        AppendEncoded(uri, std::string_view(path).substr(2));
        return uri;
    }
    if (path.rfind("//", 0) == 0) {
        uri = "file:";
        AppendEncoded(uri, path);
        return uri;
    }
#endif
    if (!path.empty() && path[0] == '/')
        uri = "file://";
    // A colon in a relative name is encoded, so "ab:c" becomes "ab%3Ac" and cannot be read as a
    // scheme.
    AppendEncoded(uri, path);
    return uri;
}

}  // namespace Ledgerwick

/*
 * Turns a path into a URI reference by percent-encoding its bytes and choosing a prefix from its
 * form. A path with a root gets the file scheme, while a relative one stays a reference without a
 * scheme.
 */
#include "platform/FileUri.h"

namespace Ledgerwick {

namespace {

bool IsUnreserved(char aChar)
{
    return (aChar >= 'A' && aChar <= 'Z') || (aChar >= 'a' && aChar <= 'z') || (aChar >= '0' && aChar <= '9') ||
           aChar == '-' || aChar == '.' || aChar == '_' || aChar == '~';
}

void AppendEncoded(std::string& aOut, std::string_view aPath)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : aPath) {
        if (IsUnreserved(c) || c == '/') {
            aOut += c;
            continue;
        }
        // char may be signed, so the byte is made unsigned before it indexes the digits: 0xE9
        // gives "%E9".
        const auto byte = static_cast<unsigned char>(c);
        aOut += '%';
        aOut += Hex[byte >> 4];
        aOut += Hex[byte & 0x0F];
    }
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
    // The long-path prefix is dropped: "//?/UNC/srv/share" becomes "//srv/share". This longer form
    // is tested first because "//?/" matches it too.
    if (path.rfind("//?/UNC/", 0) == 0)
        path = "//" + path.substr(8);
    else if (path.rfind("//?/", 0) == 0)
        path = path.substr(4);
    if (IsDriveLetter(path)) {
        uri = "file:///";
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
    AppendEncoded(uri, path);
    return uri;
}

}  // namespace Ledgerwick

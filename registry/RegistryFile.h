#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "json/Json.h"
#include "json/JsonBuilder.h"

namespace Ledgerwick {

/// The registry file that stands in for the Windows registry elsewhere: one JSON object whose members are the
/// hives ("HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"), each an object whose members name keys by their full path
/// below the hive ("Software\\Embarcadero\\BDS\\37.0") and hold objects of values,
/// { "type": "REG_SZ", "data": "..." }. Data is a string for REG_SZ and REG_EXPAND_SZ, an array of strings for
/// REG_MULTI_SZ, a non-negative integer for REG_DWORD and REG_QWORD, and a string of hexadecimal digit pairs
/// ("00ff10") for REG_BINARY.
///
/// Hive, key and value names compare without regard to ASCII case. A key exists when it is listed or when a key
/// below it is; its subkeys are the names one level below it in the order they first appear in the file. A key
/// listed more than once is its first listing. Members that do not fit this form are kept as they are.
class TRegistryDocument {
public:
    using TKeyPath = std::vector<std::string>;

    /// Reads the file. A missing file is an empty registry that can be written; a file that cannot be read or
    /// is not a JSON object reads as empty and refuses writes, so that nothing in it is lost. With
    /// aAsElevatingUser the file, handed over by the user who asked for an elevated instance, is read and
    /// written back with exactly that user's rights (ReadAsElevatingUser, WriteAsElevatingUser).
    static TRegistryDocument Load(const std::string& aFile, bool aAsElevatingUser = false);

    bool KeyExists(TRegHive aHive, const TKeyPath& aKey) const;
    std::vector<std::string> SubKeyNames(TRegHive aHive, const TKeyPath& aKey) const;
    /// The values object of the key's first listing, or nullptr when the key is not listed itself.
    const TJsonValue* Values(TRegHive aHive, const TKeyPath& aKey) const;

    /// Writes the new values object of a key into the builder (from BeginObject to End), given its values now
    /// (nullptr when the key is not listed itself).
    using TValuesEdit = std::function<void(const TJsonValue* aValues, TJsonBuilder& aBuilder)>;

    /// Replaces the values object of the key's first listing with what aEdit writes, listing the key when it is
    /// not listed yet; everything else of the document stays. Raises Exception when the file refuses writes or
    /// holds the hive in another form than an object.
    void EditValues(TRegHive aHive, const TKeyPath& aKey, const TValuesEdit& aEdit);
    /// Writes the document back atomically, creating the file's folder when needed. Raises Exception.
    void Save() const;
    /// Raises Exception when the file refuses writes.
    void CheckWritable() const;

private:
    TRegistryDocument(std::string aFile, TJsonDocument aDocument, std::string aRefusal);
    static TRegistryDocument LoadAsElevatingUser(const std::string& aFile);
    // The document of the file's bytes, or a refusal when they are no JSON object.
    static TRegistryDocument Parse(const std::string& aFile, std::string aBytes);

    const TJsonValue& Root() const { return FDocument.Root(); }
    const TJsonValue* Hive(TRegHive aHive) const;
    void EditHive(const TJsonValue& aHive, const TKeyPath& aKey, const TValuesEdit& aEdit,
                  TJsonBuilder& aBuilder) const;

    std::string FFile;
    TJsonDocument FDocument;
    std::string FRefusal;
    bool FAsElevatingUser = false;
};

/// A key path split at its backslashes; empty parts (a leading backslash) are dropped.
TRegistryDocument::TKeyPath SplitKeyPath(std::string_view aPath);

/// The first member of an object whose name equals the name without regard to ASCII case, or nullptr.
const TJsonValue* FindMemberAscii(const TJsonValue& aObject, std::string_view aName);

/// The typed value a member holds, or nothing when it does not have the form of a value.
std::optional<TRegValue> ParseRegValue(const TJsonValue& aValue);

/// Writes a typed value in the form ParseRegValue reads: {"type": "REG_SZ", "data": ...}.
void WriteRegValue(const TRegValue& aValue, TJsonBuilder& aBuilder);

}  // namespace Ledgerwick

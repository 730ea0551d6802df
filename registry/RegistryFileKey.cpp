/*
 * Reads and writes registry keys kept in a JSON file. Opening a key loads the document once to
 * find the key or, for an access other than read, to list it with no values. The key object then
 * holds just the file name, hive, path and rights, and each of its calls loads the document again.
 * Changes run as load, edit, save, so an exception before the save leaves the file as it was.
 */
#include "registry/RegistryFileKey.h"

#include <algorithm>

#include "platform/Encoding.h"
#include "platform/Environment.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"
#include "registry/RegistryFile.h"

namespace Ledgerwick {

namespace {

// Every call reads the file afresh, so that a key sees what other processes and hand edits put there; writes
// change only their own value and keep everything else of the file.
class TFileRegistryKey final : public TRegistryKey {
public:
    TFileRegistryKey(std::string aFile, TRegHive aHive, TRegistryDocument::TKeyPath aKey, bool aAsElevatingUser)
        : FFile(std::move(aFile)), FHive(aHive), FKey(std::move(aKey)), FAsElevatingUser(aAsElevatingUser)
    {
    }

    bool ValueExists(const std::string& aName) const override
    {
        // The loaded document lives only until the end of this statement, so the pointer found in
        // it may be tested for null but not kept.
        return Find(TRegistryDocument::Load(FFile, FAsElevatingUser), aName);
    }

    std::optional<TRegValue> ReadValue(const std::string& aName) const override
    {
        // The document needs a name here because the value found points into it and is parsed
        // afterwards.
        const TRegistryDocument document = TRegistryDocument::Load(FFile, FAsElevatingUser);
        const TJsonValue* value = Find(document, aName);
        return value != nullptr ? ParseRegValue(*value) : std::nullopt;
    }

    void WriteString(const std::string& aName, const std::string& aValue) override
    {
        // The file is JSON, which holds UTF-8 only; anything else would make the whole file unreadable.
        if (!IsValidUtf8(aName) || !IsValidUtf8(aValue))
            throw EArgumentError("The registry value \"" + aName + "\" can hold UTF-8 text only");
        TRegistryDocument document = TRegistryDocument::Load(FFile, FAsElevatingUser);
        // The first value of that name takes the new data and keeps its spelling; later ones of the same name
        // would hide nothing any more and go.
        document.EditValues(FHive, FKey, [&](const TJsonValue* aValues, TJsonBuilder& aBuilder) {
            // The value is built anew, so neither type nor data of the old one carries over.
            TRegValue value;
            value.Text = aValue;
            const auto writeValue = [&] { WriteRegValue(value, aBuilder); };
            aBuilder.BeginObject();
            bool written = false;
            // A key that is not listed itself has no values object; the empty span then leads
            // straight to the append below. With "Path", "Other" and "PATH" in the file, writing
            // "path" gives "Path" the new data, copies "Other" and drops "PATH".
            for (const TJsonMember& member : aValues != nullptr ? aValues->Members() : std::span<const TJsonMember>()) {
                if (!SameTextAscii(member.Name(), aName)) {
                    aBuilder.Key(member.Name()).Copy(member.Value());
                } else if (!written) {
                    aBuilder.Key(member.Name());
                    writeValue();
                    written = true;
                }
            }
            if (!written) {
                aBuilder.Key(aName);
                writeValue();
            }
            aBuilder.End();
        });
        document.Save();
    }

    void DeleteValue(const std::string& aName) override
    {
        TRegistryDocument document = TRegistryDocument::Load(FFile, FAsElevatingUser);
        // A file that refuses writes reads as empty, so a missing value alone does not prove that
        // there was nothing to delete.
        if (Find(document, aName) == nullptr) {
            // Nothing to delete is only known when the file could be read.
            document.CheckWritable();
            return;
        }
        document.EditValues(FHive, FKey, [&](const TJsonValue* aValues, TJsonBuilder& aBuilder) {
            aBuilder.BeginObject();
            // The values object cannot be null here, since Find has just found the name in this
            // same document. Every spelling of the name goes, or a later duplicate would become
            // visible in its place.
            for (const TJsonMember& member : aValues->Members())
                if (!SameTextAscii(member.Name(), aName))
                    aBuilder.Key(member.Name()).Copy(member.Value());
            aBuilder.End();
        });
        document.Save();
    }

    std::vector<std::string> SubKeyNames() const override
    {
        return TRegistryDocument::Load(FFile, FAsElevatingUser).SubKeyNames(FHive, FKey);
    }

private:
    const TJsonValue* Find(const TRegistryDocument& aDocument, const std::string& aName) const
    {
        const TJsonValue* values = aDocument.Values(FHive, FKey);
        return values != nullptr ? FindMemberAscii(*values, aName) : nullptr;
    }

    std::string FFile;
    TRegHive FHive;
    // Names rather than a pointer into a document, so the key stays usable across reloads. If its
    // listing vanishes from the file meanwhile, reads find nothing and the next write lists it
    // again.
    TRegistryDocument::TKeyPath FKey;
    bool FAsElevatingUser;
};

}  // namespace

std::string StandInRegistryFile()
{
    // Unset and empty variables count the same, here and below.
    std::string file = EnvironmentVariable("LEDGERWICK_REGISTRY").value_or("");
    if (!file.empty())
        return file;
    std::string config = EnvironmentVariable("XDG_CONFIG_HOME").value_or("");
    // With "conf" here and "/root" as HOME the result is "/root/.config/ledgerwick/registry.json".
    if (!StartsWith(config, "/")) {
        const std::string home = EnvironmentVariable("HOME").value_or("");
        if (home.empty())
            return {};
        config = home + "/.config";
    }
    return config + "/ledgerwick/registry.json";
}

std::unique_ptr<TRegistryKey> OpenFileRegistryKey(const std::string& aFile, TRegHive aHive, const std::string& aPath,
                                                  TRegAccess aAccess, bool aAsElevatingUser)
{
    TRegistryDocument::TKeyPath key = SplitKeyPath(aPath);
    TRegistryDocument document = TRegistryDocument::Load(aFile, aAsElevatingUser);
    if (!document.KeyExists(aHive, key)) {
        // The path becomes a member name when the key is created, so it must be UTF-8 as well.
        if (aAccess == TRegAccess::raRead || !IsValidUtf8(aPath))
            return nullptr;
        try {
            document.EditValues(aHive, key,
                                [](const TJsonValue*, TJsonBuilder& aBuilder) { aBuilder.BeginObject().End(); });
            // Saved at once, so the key exists even if no value is ever written to it.
            document.Save();
        } catch (const Exception&) {
            return nullptr;
        }
    }
    return std::make_unique<TFileRegistryKey>(aFile, aHive, std::move(key), aAsElevatingUser);
}

}  // namespace Ledgerwick

#include "settings/Settings.h"

#include <functional>
#include <utility>

#include "settings/IniText.h"

namespace orvanne {
namespace {

constexpr std::string_view kSection = "General";

}  // namespace

EntryTexts LoadSettings(const SettingsStore& store) {
    const IniText ini(store.ReadAll());
    EntryTexts entries;
    for (const StoredEntry& stored : kStoredEntries) {
        entries.*stored.text = ini.Value(kSection, stored.key).value_or("");
    }
    return entries;
}

namespace {

// Which entries a save writes, given the file's text as the save finds it.
using WritesEntry = std::function<bool(const StoredEntry& stored, const std::string& now)>;

StoreResult Save(const EntryTexts& entries, SettingsStore& store, const WritesEntry& writes) {
    const UpdateBase old = store.ReadForUpdate();
    if (!old.text) return StoreResult::Failed(old.reason);
    IniText ini(*old.text);
    for (const StoredEntry& stored : kStoredEntries) {
        if (!writes(stored, ini.Value(kSection, stored.key).value_or(""))) continue;
        ini.Remove(kSection, stored.key);
        ini.Write(kSection, stored.key, entries.*stored.text);
    }
    // The entries are saved whenever the user commits one, so most saves find them already
    // there; the file is then left as it is.
    if (ini.Text() == *old.text) return {};
    return store.WriteAll(ini.Text());
}

}  // namespace

StoreResult SaveSettings(const EntryTexts& entries, SettingsStore& store) {
    return Save(entries, store, [](const StoredEntry&, const std::string&) { return true; });
}

StoreResult SaveSettings(const EntryTexts& entries, SettingsStore& store, SyncPoint& since) {
    EntryTexts file = since.file;
    StoreResult saved =
        Save(entries, store, [&](const StoredEntry& stored, const std::string& now) {
            const std::string& text = entries.*stored.text;
            // In step with the file, whoever wrote it: nothing to write, and the base of a
            // later save.
            if (text == now) {
                file.*stored.text = now;
                return false;
            }
            const bool changedHere = text != since.fields.*stored.text;
            const bool unchangedThere = now == since.file.*stored.text;
            // Otherwise another copy's save stands.
            if (!changedHere && !unchangedThere) return false;
            file.*stored.text = text;
            return true;
        });
    if (saved) since = {std::move(file), entries};
    return saved;
}

}  // namespace orvanne

#include "settings/Settings.h"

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

StoreResult SaveSettings(const EntryTexts& entries, SettingsStore& store,
                         const std::optional<EntryTexts>& synced) {
    const UpdateBase old = store.ReadForUpdate();
    if (!old.text) return StoreResult::Failed(old.reason);
    IniText ini(*old.text);
    for (const StoredEntry& stored : kStoredEntries) {
        const std::string& text = entries.*stored.text;
        const bool changedHere = !synced || text != (*synced).*stored.text;
        if (!changedHere && !ini.Value(kSection, stored.key).value_or("").empty()) continue;
        ini.Remove(kSection, stored.key);
        ini.Write(kSection, stored.key, text);
    }
    // The entries are saved whenever the user commits one, so most saves find them already
    // there; the file is then left as it is.
    if (ini.Text() == *old.text) return {};
    return store.WriteAll(ini.Text());
}

}  // namespace orvanne

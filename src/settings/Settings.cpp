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

void SaveSettings(const EntryTexts& entries, SettingsStore& store) {
    const std::optional<std::string> old = store.ReadForUpdate();
    if (!old) return;
    IniText ini(*old);
    for (const StoredEntry& stored : kStoredEntries) {
        ini.Remove(kSection, stored.key);
        ini.Write(kSection, stored.key, entries.*stored.text);
    }
    // The entries are saved whenever the user commits one, so most saves find them already
    // there; the file is then left as it is.
    if (ini.Text() == *old) return;
    // Like every settings failure this one stays silent: the window closes all the same.
    (void)store.WriteAll(ini.Text());
}

}  // namespace orvanne

#include "settings/Settings.h"

#include <array>

#include "settings/IniText.h"
#include "window/WindowSurface.h"

namespace orvanne {
namespace {

constexpr std::string_view kSection = "General";

struct Stored {
    std::string_view key;
    int field;
};
// The order matters: each save moves its keys to the end of the section in this order.
constexpr std::array<Stored, 2> kStored{{{"Day", 0}, {"Time", 1}}};

}  // namespace

void LoadSettings(WindowSurface& surface, const SettingsStore& store) {
    const IniText ini(store.ReadAll());
    for (const Stored& stored : kStored) {
        const std::string value = ini.Value(kSection, stored.key).value_or("");
        if (!value.empty()) surface.SetFieldText(stored.field, value);
    }
}

void SaveSettings(const WindowSurface& surface, SettingsStore& store) {
    const std::optional<std::string> old = store.ReadForUpdate();
    if (!old) return;
    IniText ini(*old);
    for (const Stored& stored : kStored) {
        ini.Remove(kSection, stored.key);
        ini.Write(kSection, stored.key, surface.FieldText(stored.field));
    }
    // Like every settings failure this one stays silent: the window closes all the same.
    (void)store.WriteAll(ini.Text());
}

}  // namespace orvanne

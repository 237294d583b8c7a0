/*
 * Keeps the settings text in memory, and writes can be made to fail, which leaves the text
 * unchanged.
 */
#pragma once

#include <string>
#include <string_view>

#include "settings/SettingsStore.h"

namespace orvanne::testing {

class InMemorySettings final : public SettingsStore {
public:
    std::string text;
    bool failWrites = false;
    int writes = 0;

    std::string ReadAll() const override { return text; }
    StoreResult WriteAll(std::string_view newText) override {
        // Counted before the failure check, so failed writes are counted too.
        ++writes;
        if (failWrites) return StoreResult::Failed("No space left on device");
        text = newText;
        return {};
    }
};

}  // namespace orvanne::testing

// The core's share of the once-a-second work and of the settings file, without any window:
// the ticks run against a surface that drops everything, the settings against real files in a
// temporary directory. A tick must cost the same every second; loading and saving must grow
// no faster than the file (the sizes below run from 10 kB to 10 MB, and Google Benchmark fits
// the growth).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "countdown/Clock.h"
#include "countdown/Countdown.h"
#include "countdown/WindowSurface.h"
#include "entry/RegionalFormat.h"
#include "settings/FileSettingsStore.h"
#include "settings/Settings.h"

namespace orvanne {
namespace {

// A window that answers with fixed entries and forgets everything it is told, so only the
// core's own work is timed.
class NullSurface final : public WindowSurface {
public:
    void SetCaption(const std::string&) override {}
    void SetIcon(int) override {}
    void SetIconKey(std::string_view) override {}
    int PictureCount() const override { return 10; }
    void RefreshWindow() override {}
    std::string FieldText(EntryField field) const override {
        return field == EntryField::Date ? "2031-07-04" : "18:30";
    }
    void SetFieldText(EntryField, const std::string&) override {}
    void SetFieldColour(EntryField, FieldColour) override {}
    void SetFieldEnabled(EntryField, bool) override {}
    void FocusField(EntryField) override {}
    void SetResultText(ResultBox, const std::string&) override {}
    void SetButtonCaption(const std::string&) override {}
    void RefreshButton() override {}
    void SetClockText(const std::string&) override {}
    void SetTimerInterval(WindowTimer, int) override {}
};

// The ticks read the real local clock and zone, as the program's do.
struct RunningCountdown {
    NullSurface surface;
    SystemClock clock;
    SystemTimeZone zone;
    RegionalFormat region;
    Countdown countdown{surface, clock, zone, region};
    RunningCountdown() { countdown.StartCountdown(); }
};

void CountdownTick(benchmark::State& state) {
    RunningCountdown run;
    if (!run.countdown.State().isRunning) state.SkipWithError("the countdown did not start");
    for (auto _ : state) run.countdown.CountdownTick();
}
BENCHMARK(CountdownTick);

void ClockTick(benchmark::State& state) {
    RunningCountdown run;
    if (!run.countdown.State().isRunning) state.SkipWithError("the countdown did not start");
    for (auto _ : state) run.countdown.ClockTick();
}
BENCHMARK(ClockTick);

// A temporary directory that goes away with the benchmark.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvanne-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A settings file of about `bytes` bytes: other programs' sections first, as a shared file
// would hold them, and the program's own section with its two keys last, so that a reader
// has to go through all of it.
std::string SettingsText(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 64);
    for (int section = 0; text.size() < bytes; ++section) {
        text += "[Other" + std::to_string(section) + "]\n";
        for (int key = 0; key < 16 && text.size() < bytes; ++key)
            text += "Key" + std::to_string(key) + "=some value of an ordinary length\n";
    }
    text += "[General]\nDay=2031-07-04\nTime=18:30\n";
    return text;
}

struct SettingsFile {
    TempDir dir;
    FileSettingsStore store{dir.Path() / "Orvanne.ini"};
    explicit SettingsFile(std::size_t bytes) {
        std::ofstream(store.Path(), std::ios::binary) << SettingsText(bytes);
    }
};

// Loading or saving the entries against a settings file of state.range(0) bytes.
template <typename Operation>
void OnSettingsFile(benchmark::State& state, Operation operation) {
    SettingsFile file(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) operation(file.store);
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void LoadSettings(benchmark::State& state) {
    OnSettingsFile(state, [](FileSettingsStore& store) {
        benchmark::DoNotOptimize(orvanne::LoadSettings(store));
    });
}

// Each save changes the time, so each one writes: a save of what the file already holds only
// reads it.
void SaveSettings(benchmark::State& state) {
    OnSettingsFile(state, [odd = false](FileSettingsStore& store) mutable {
        odd = !odd;
        orvanne::SaveSettings({.day = "2031-07-04", .time = odd ? "18:31" : "18:30"}, store);
    });
}

BENCHMARK(LoadSettings)
    ->RangeMultiplier(10)
    ->Range(10'000, 10'000'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSettings)
    ->RangeMultiplier(10)
    ->Range(10'000, 10'000'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanne

BENCHMARK_MAIN();

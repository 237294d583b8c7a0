// Every input kept in fuzz/corpus, seeds and past findings alike, replayed through the
// fuzzers' properties in the normal build, so that a finding once mended stays mended
// without clang or a fuzzing run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "properties/Properties.h"

namespace orvanne::fuzzing {
namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    Failure (*check)(std::string_view input);
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryKeptInputKeepsItsProperties) {
    const fs::path folder = fs::path(ORVANNE_FUZZ_CORPUS) / GetParam().name;
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const Failure failure = GetParam().check(bytes.str());
        EXPECT_FALSE(failure) << entry.path().filename() << ": " << failure.value_or("");
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no corpus in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay,
                         ::testing::Values(Target{"settings", CheckSettingsInput},
                                           Target{"datetext", CheckDateTextInput},
                                           Target{"readout", CheckReadoutInput}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanne::fuzzing

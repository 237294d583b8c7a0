#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "properties/Properties.h"

// libFuzzer's entry point: a broken property is a crash, so the input is kept as an artifact.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto failure =
        orvanne::fuzzing::CheckReadoutInput({reinterpret_cast<const char*>(data), size});
    if (failure) {
        std::fprintf(stderr, "PROPERTY BROKEN: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}

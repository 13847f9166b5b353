// One libFuzzer target: QUORVEX_FUZZ_TARGET names the entry it drives.
#include "FuzzEntries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Finds the entry whose name equals the QUORVEX_FUZZ_TARGET build define; an unknown name aborts
// at the first input.
quorvex::fuzz::TFuzzEntry EntryOfThisTarget()
{
    for (const quorvex::fuzz::TFuzzTarget& target : quorvex::fuzz::FuzzTargets())
        if (std::strcmp(target.Name, QUORVEX_FUZZ_TARGET) == 0) return target.Entry;
    std::fprintf(stderr, "no fuzz entry named %s\n", QUORVEX_FUZZ_TARGET);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Looked up once per process, on the first input.
    static const quorvex::fuzz::TFuzzEntry entry = EntryOfThisTarget();
    entry({data, size});
    // Always 0, as libFuzzer expects of this function.
    return 0;
}

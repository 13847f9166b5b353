// Truncated and bit-flipped copies of a real catalog must end in a clean error or a
// readable catalog, never in a crash, a hang or a write past a buffer (run under the
// sanitizers in CI).
#include "SampleCatalog.h"

#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <random>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

enum class TOutcome { Read, Invalid, StreamError };

TOutcome OpenLoadAndSave(const std::string& path, IPrompt& prompt)
{
    TWorkspace treeWorkspace({.Prompt = &prompt});
    TCatalogTree& tree = treeWorkspace.Tree();
    try {
        TTreeNode* cat = ReadCatalogFile(tree, path);
        LoadEverything(cat);
        // Every disk is marked dirty so that the write below goes over each disk the reader
        // produced.
        for (int i = 0; i < cat->Count(); ++i)
            static_cast<TDiskRec*>(cat->Child(i)->Data)->Dirty = 1;
        // The rewrite goes to memory only, so the mutated file on disk stays as the loop wrote it.
        TMemoryWriter out;
        WriteCatalog(cat, out);
        return TOutcome::Read;
    } catch (const EInvalidCatalog&) {
        return TOutcome::Invalid;
    } catch (const EStreamError&) {
        return TOutcome::StreamError;
    }
}

} // namespace

TEST(CatalogMutation, TruncatedAndFlippedCopiesFailCleanly)
{
    TScriptedPrompt prompt;
    TWorkspace treeWorkspace({.Prompt = &prompt});
    TCatalogTree& tree = treeWorkspace.Tree();
    const std::string original = EncodeToMemory(BuildSampleCatalog(tree));
    TTempDir dir;
    const std::string path = dir.Path("m.ctf");

    int invalid = 0;
    // n runs from 0 to size-1, so every proper prefix, including the empty file, is tried; the
    // whole file never is.
    for (size_t n = 0; n < original.size(); ++n) {
        WriteFileBytes(path, original.substr(0, n));
        const TOutcome outcome = OpenLoadAndSave(path, prompt);
        EXPECT_NE(outcome, TOutcome::StreamError) << n;
        invalid += outcome == TOutcome::Invalid;
    }
    // More than half the prefixes must be rejected: with 1000 bytes, at least 501 Invalid
    // outcomes.
    EXPECT_GT(invalid, int(original.size()) / 2) << "most truncations are detected";

    // The fixed seed makes each round repeat with the same bytes, and the round number printed on
    // failure finds it.
    std::mt19937 rng(20261210);
    for (int round = 0; round < 3000; ++round) {
        std::string mutated = original;
        const int flips = 1 + int(rng() % 4);
        for (int i = 0; i < flips; ++i) {
            // The first 13 bytes are never changed: pos lies in 13..size-1.
            const size_t pos = 13 + rng() % (mutated.size() - 13);
            // One change in three, on average, overwrites the whole byte; otherwise a single bit
            // is flipped.
            if (rng() % 3 == 0)
                mutated[pos] = static_cast<char>(rng());
            else
                mutated[pos] ^= static_cast<char>(1u << (rng() % 8));
        }
        WriteFileBytes(path, mutated);
        const TOutcome outcome = OpenLoadAndSave(path, prompt);
        EXPECT_NE(outcome, TOutcome::StreamError) << round;
    }
}

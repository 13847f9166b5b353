// Scanning a tree of 200,000 files in 10,000 folders into a disk, with
// `find TREE -printf '%s %T@ %p\n'` over the same tree as the yardstick. The tree is made
// once in a temporary folder and read once before timing, so both run on a warm cache.
#include "CatalogBuilder.h"
#include "ScanTree.h"

#include "catalog/TreeNode.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <string>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The walk as a hard disk gets it, and with every folder read on the walk's own thread, as
// optical and removable media get it.
void ScanTree(benchmark::State& state, int readAhead)
{
    Tree();
    TScanSetup setup;
    for (auto _ : state) {
        TTreeNode* disk = setup.ScanOnce(readAhead);
        if (!disk) {
            state.SkipWithError("scan failed");
            break;
        }
        if (static_cast<TDiskRec*>(disk->Data)->TotalFiles != TreeFiles)
            state.SkipWithError("files missing");
        state.PauseTiming();
        setup.tree.Delete(disk);
        state.ResumeTiming();
    }
    state.counters["files/s"] =
        benchmark::Counter(double(TreeFiles), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScanTree(benchmark::State& state)
{
    ScanTree(state, -1);
}

void BM_ScanTreeOneReader(benchmark::State& state)
{
    ScanTree(state, 0);
}

// The heap a scanned disk holds, per file record.
void BM_ScanMemory(benchmark::State& state)
{
    TTree& tree = Tree();
    TScanSetup setup;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        TTreeNode* disk = setup.ScanOnce();
        const size_t after = mallinfo2().uordblks;
        if (!disk) {
            state.SkipWithError("scan failed");
            break;
        }
        state.counters["heap bytes/file"] = double(after - before) / TreeFiles;
        state.counters["name bytes/file"] = double(tree.nameBytes) / TreeFiles;
        state.PauseTiming();
        setup.tree.Delete(disk);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ScanTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ScanTreeOneReader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FindPrintf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ScanMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();

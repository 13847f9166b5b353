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
#include <time.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Processor time of every thread of this process: on a busy machine the wall-clock time of a
// walk spread over threads says little, the work it did says more.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// The walk as a hard disk gets it, and with every folder read on the walk's own thread, as
// optical and removable media get it.
void ScanTree(benchmark::State& state, int readAhead)
{
    Tree();
    TScanSetup setup;
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuMs();
        TTreeNode* disk = setup.ScanOnce(readAhead);
        cpu += ProcessCpuMs() - before;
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
    state.counters["all threads cpu ms"] = cpu / double(state.iterations());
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

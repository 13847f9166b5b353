// Duplicates by name and size over 1,000,000 files in 100 disks, where every file has a copy
// of the same name and size on each of the other 99 disks (10,000 groups of 100, and 100
// groups of folders): with every list in memory, and on a freshly opened catalog that loads
// the lists as it goes.
#include "LargeCatalog.h"

#include "catalog/CatalogReader.h"
#include "catalog/TreeNode.h"
#include "search/DuplicatesWorker.h"
#include "search/FoundList.h"
#include "search/SearchHost.h"
#include "search/SearchThread.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

double HeapMb()
{
    return double(mallinfo2().uordblks) / (1 << 20);
}

void BM_DuplicatesLoaded(benchmark::State& state)
{
    TWorkspace workspace;
    TTreeNode* cat = ReadCatalogFile(workspace.Tree(), Large().path);
    LoadEverything(cat);
    TFoundList found(workspace.ResultLists(), DupSlot);
    TDirectSearchHost host;
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        found.Clear();
        const double before = HeapMb();
        state.ResumeTiming();
        TDuplicatesWorker worker(workspace.Tree(), found, host, {}, {}, false);
        RunDuplicatesHere(worker);
        state.PauseTiming();
        extra = HeapMb() - before; // what the found list keeps (the buckets are gone)
        state.ResumeTiming();
    }
    state.counters["listed"] = found.Count();
    state.counters["list_MB"] = extra;
}

// Arg 1: the worker on its own thread, as the search window runs it.
void BM_DuplicatesFresh(benchmark::State& state)
{
    const bool threaded = state.range(0) != 0;
    int listed = 0;
    for (auto _ : state) {
        TWorkspace workspace;
        ReadCatalogFile(workspace.Tree(), Large().path);
        TFoundList found(workspace.ResultLists(), DupSlot);
        if (threaded) {
            TQueuedSearchHost host;
            TDuplicatesThread search(workspace.Tree(), found, host, TSearchCriteria{},
                                     TDuplicateCriteria{}, false);
            bool ended = false;
            search.Start([&](const TSearchOutcome&) { ended = true; });
            host.ServeUntil([&] { return ended; });
        } else {
            TDirectSearchHost host;
            TDuplicatesWorker worker(workspace.Tree(), found, host, {}, {}, false);
            RunDuplicatesHere(worker);
        }
        listed = found.Count();
        state.PauseTiming();
        found.Clear(); // the workspace goes with the timing paused
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}

} // namespace

BENCHMARK(BM_DuplicatesLoaded)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DuplicatesFresh)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("threaded")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_MAIN();

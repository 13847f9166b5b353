// Searching 1,000,000 file names for a substring: with every list in memory, on a freshly
// opened catalog that loads lists on demand and releases those without hits (in place and
// with the worker on its own thread), and `grep -c` over a text file of the same paths.
#include "LargeCatalog.h"

#include "catalog/CatalogReader.h"
#include "catalog/TreeNode.h"
#include "search/FoundList.h"
#include "search/SearchHost.h"
#include "search/SearchThread.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

constexpr const char* Pattern = "file00792"; // one file per disk

TSearchCriteria Criteria()
{
    TSearchCriteria c;
    c.ByName = true;
    c.NameText = Pattern;
    return c;
}

// Returns the number after the field name in /proc/self/status. For "VmRSS:   12345 kB" it gives
// 12345, as atoll skips the spaces and stops at the unit. Returns 0 when the field is absent.
int64_t ReadStatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0) return std::atoll(line.c_str() + key.size());
    return 0;
}

void ResetPeakRss()
{
    // Writing 5 to clear_refs resets the peak resident size, so the VmHWM read later covers this
    // iteration only.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double HeapMb()
{
    // Bytes the allocator has handed out and not freed, in MiB.
    return double(mallinfo2().uordblks) / (1 << 20);
}

void BM_SearchLoaded(benchmark::State& state)
{
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TTreeNode* cat = ReadCatalogFile(tree, Large().path);
    // Every list is loaded before timing, so the search itself never reads from the file.
    LoadEverything(cat);
    TFoundList found(treeWorkspace.ResultLists(), SearchSlot);
    TDirectSearchHost host;
    for (auto _ : state) {
        state.PauseTiming();
        // Hits from the previous iteration are cleared outside timing, so the count reflects one
        // search.
        found.Clear();
        state.ResumeTiming();
        TSearchWorker worker(tree, found, host, Criteria(), TCategoryChecks{}, false);
        RunSearchHere(worker);
    }
    state.counters["hits"] = found.Count();
    state.SetItemsProcessed(state.iterations() * Disks * FoldersPerDisk * FilesPerFolder);
}

void BM_SearchLazy(benchmark::State& state)
{
    const bool threaded = state.range(0) != 0;
    double peakHeapDelta = 0;
    int64_t peakRssKb = 0;
    int64_t rssBeforeKb = 0;
    int hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh workspace and catalog each iteration, read untimed, so every search starts with
        // the lists unloaded and pays for loading them.
        auto workspace = std::make_unique<TWorkspace>();
        TCatalogTree* tree = &workspace->Tree();
        ReadCatalogFile(*tree, Large().path);
        auto found = std::make_unique<TFoundList>(workspace->ResultLists(), SearchSlot);
        const double heapBefore = HeapMb();
        double heapPeak = heapBefore;
        ResetPeakRss();
        rssBeforeKb = ReadStatusKb("VmRSS");
        state.ResumeTiming();

        if (threaded) {
            TQueuedSearchHost host;
            TSearchThread search(*tree, *found, host, Criteria(), TCategoryChecks{}, false);
            // The heap is sampled only at progress events, so the peak is the largest value seen
            // at those points.
            search.Worker().Events.Progress = [&](const TSearchProgress&) {
                heapPeak = std::max(heapPeak, HeapMb());
            };
            bool ended = false;
            search.Start([&](const TSearchOutcome&) { ended = true; });
            // ServeUntil keeps this thread serving the host until the end callback has set ended.
            host.ServeUntil([&] { return ended; });
        } else {
            TDirectSearchHost host;
            TSearchWorker worker(*tree, *found, host, Criteria(), TCategoryChecks{}, false);
            worker.Events.Progress = [&](const TSearchProgress&) {
                heapPeak = std::max(heapPeak, HeapMb());
            };
            RunSearchHere(worker);
        }

        state.PauseTiming();
        // Both peaks keep the maximum over all iterations, while rssBeforeKb and hits keep the
        // last iteration's values.
        peakHeapDelta = std::max(peakHeapDelta, heapPeak - heapBefore);
        peakRssKb = std::max(peakRssKb, ReadStatusKb("VmHWM"));
        hits = found->Count();
        // The found list is released before the workspace whose result lists it was given.
        found.reset();
        workspace.reset();
        state.ResumeTiming();
    }
    state.counters["hits"] = hits;
    state.counters["peak_heap_growth_MB"] = peakHeapDelta;
    state.counters["peak_rss_MB"] = double(peakRssKb) / 1024;
    state.counters["rss_before_MB"] = double(rssBeforeKb) / 1024;
    state.SetItemsProcessed(state.iterations() * Disks * FoldersPerDisk * FilesPerFolder);
}

// The same paths as text, one per line.
const std::string& PathList()
{
    // Written once, next to the catalog, as catalog, disk, folder and name separated by tabs, in
    // the same layout make_large_catalog writes.
    static const std::string path = [] {
        std::string p = Large().dir.filePath("paths.txt").toStdString();
        std::FILE* out = std::fopen(p.c_str(), "w");
        char name[32];
        for (int d = 0; d < Disks; ++d)
            for (int f = 0; f < FoldersPerDisk; ++f)
                for (int i = 0; i < FilesPerFolder; ++i) {
                    std::snprintf(name, sizeof name, "FILE%05d.DAT", i * 7 + f);
                    std::fprintf(out, "Large\tDisk %d\t\\Folder%d\t%s\n", d, f, name);
                }
        std::fclose(out);
        return p;
    }();
    return path;
}

void BM_GrepCount(benchmark::State& state)
{
    // -i is needed because the names are written in upper case while Pattern is lower case. -c
    // prints a single count, which goes to /dev/null.
    const std::string command =
        std::string("grep -c -i ") + Pattern + " '" + PathList() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("grep failed");
    state.SetItemsProcessed(state.iterations() * Disks * FoldersPerDisk * FilesPerFolder);
}

} // namespace

BENCHMARK(BM_SearchLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLazy)->Arg(0)->Arg(1)->ArgName("threaded")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Comparing a disk of 200,000 files in 10,000 folders with its unchanged folder, beside
// `find TREE -printf '%s %T@ %p\n'` over the same tree (find's CPU time counted apart, as in
// the scan benchmark); and the catalog side of "Compare Files to Catalog" for a catalog of
// 1,000,000 files: every file list read from the file, collected into the buckets and sorted.
#include "LargeCatalog.h"
#include "ScanTree.h"

#include "catalog/CatalogReader.h"
#include "catalog/CatalogWriter.h"
#include "catalog/TreeNode.h"
#include "catalog/WriteTarget.h"
#include "compare/CheckFiles.h"
#include "compare/CompareBuckets.h"
#include "compare/MediaCompare.h"
#include "platform/Progress.h"

#include <benchmark/benchmark.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The tree scanned once into a disk, kept for every comparison.
struct TComparedDisk {
    TScanSetup setup;
    TTreeNode* disk = nullptr;
    QTemporaryDir dir;
    std::string saved;
    TComparedDisk()
    {
        disk = setup.ScanOnce();
        saved = dir.filePath("tree.ctf").toStdString();
        TFileWriter out(saved);
        WriteCatalog(setup.catalog, out);
        out.Close();
    }
};

TComparedDisk& Compared()
{
    static TComparedDisk compared;
    return compared;
}

bool Unchanged(const TCompareResults& results)
{
    return results.NoChanges() && results.Count(1) == TreeFiles;
}

void BM_CompareUnchangedTree(benchmark::State& state)
{
    TComparedDisk& c = Compared();
    if (!c.disk) {
        state.SkipWithError("scan failed");
        return;
    }
    for (auto _ : state) {
        TCompareResults results;
        CompareToMedia(c.disk, Tree().root, results);
        if (!Unchanged(results)) state.SkipWithError("the tree does not compare unchanged");
    }
    state.counters["files/s"] =
        benchmark::Counter(double(TreeFiles), benchmark::Counter::kIsIterationInvariantRate);
}

// The same with the catalog freshly opened: the file lists are read during the comparison.
void BM_CompareUnchangedTreeFromFile(benchmark::State& state)
{
    TComparedDisk& c = Compared();
    TWorkspace workspace;
    for (auto _ : state) {
        state.PauseTiming();
        workspace.Tree().DeleteChildren(workspace.Tree().Root());
        TTreeNode* cat = ReadCatalogFile(workspace.Tree(), c.saved);
        state.ResumeTiming();
        TCompareResults results;
        CompareToMedia(cat->Child(0), Tree().root, results);
        if (!Unchanged(results)) state.SkipWithError("the tree does not compare unchanged");
    }
    state.counters["files/s"] =
        benchmark::Counter(double(TreeFiles), benchmark::Counter::kIsIterationInvariantRate);
}

// Collecting and sorting the catalog side of a freshly opened 1,000,000-file catalog, through
// the whole check with an empty folder to look up.
void BM_CheckCatalogSide(benchmark::State& state)
{
    TLargeFile& file = Large();
    QTemporaryDir empty;
    TProgressState progress;
    TWorkspace workspace;
    {
        TCompareBuckets buckets;
        CollectCatalogFiles(ReadCatalogFile(workspace.Tree(), file.path), buckets);
        if (buckets.Count() != int64_t(Disks) * FoldersPerDisk * FilesPerFolder)
            state.SkipWithError("files missing from the buckets");
        state.counters["files"] = double(buckets.Count());
    }
    for (auto _ : state) {
        state.PauseTiming();
        workspace.Tree().DeleteChildren(workspace.Tree().Root());
        TTreeNode* cat = ReadCatalogFile(workspace.Tree(), file.path);
        TCheckFilesRequest request;
        for (int i = 0; i < cat->Count(); ++i)
            request.Disks.push_back(cat->Child(i));
        request.Folder = empty.path().toStdString();
        state.ResumeTiming();
        TCompareResults results(TCompareMode::Files);
        if (CheckFilesAgainstCatalog(progress, request, results) != TCheckOutcome::Done)
            state.SkipWithError("check did not finish");
    }
}

} // namespace

BENCHMARK(BM_CompareUnchangedTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CompareUnchangedTreeFromFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_FindPrintf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CheckCatalogSide)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();

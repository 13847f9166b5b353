// Opening, loading and saving a catalog of 1,000,000 files in 100 disks, with `cp` of the
// same file as the yardstick for a save after one edit.
#include "LargeCatalog.h"

#include "catalog/CatalogReader.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

void BM_OpenSkeleton(benchmark::State& state)
{
    TLargeFile& file = Large();
    for (auto _ : state) {
        TWorkspace treeWorkspace;
        TCatalogTree& tree = treeWorkspace.Tree();
        // Only the skeleton read is timed, together with the workspace's creation and teardown
        // each iteration; DoNotOptimize keeps the returned node from being optimized away.
        benchmark::DoNotOptimize(ReadCatalogFile(tree, file.path));
    }
}

void BM_LoadEveryFileList(benchmark::State& state)
{
    TLargeFile& file = Large();
    for (auto _ : state) {
        // Opening the catalog and loading its subfolders stay untimed, so the timed part is only
        // the file lists.
        state.PauseTiming();
        auto workspace = std::make_unique<TWorkspace>();
        TTreeNode* cat = ReadCatalogFile(workspace->Tree(), file.path);
        for (int d = 0; d < cat->Count();
             ++d) // the folders as a user expanding them would have them
            for (int f = 0; f < cat->Child(d)->Count(); ++f)
                LoadSubfolders(cat->Child(d)->Child(f), false, false);
        state.ResumeTiming();
        // LoadFiles runs on each disk and then on each of its folders: 100 disks and 10,000
        // folders in all.
        for (int d = 0; d < cat->Count(); ++d) {
            TTreeNode* disk = cat->Child(d);
            LoadFiles(disk);
            for (int f = 0; f < disk->Count(); ++f)
                LoadFiles(disk->Child(f));
        }
        // Freeing the million loaded records is kept out of the timing.
        state.PauseTiming();
        workspace.reset();
        state.ResumeTiming();
    }
}

void BM_SaveAfterOneEdit(benchmark::State& state)
{
    TLargeFile& file = Large();
    // The edits go to a copy beside large.ctf, so the shared file stays as built for the other
    // benchmarks.
    const std::string path = file.dir.filePath("edited.ctf").toStdString();
    std::system(("cp '" + file.path + "' '" + path + "'").c_str());
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    // The catalog is opened once; every iteration edits and saves this same tree.
    TTreeNode* cat = ReadCatalogFile(tree, path);
    int round = 0;
    for (auto _ : state) {
        // A fixed folder; its first record gets a description that differs each round ("edited 1",
        // "edited 2", ...), so every save has a change to write.
        TTreeNode* folder = cat->Child(50)->Child(7);
        LoadFiles(folder);
        folder->Data->Next->Description.Assign("edited " + std::to_string(++round));
        MarkDiskDirty(folder, true);
        if (!SaveCatalog(cat)) state.SkipWithError("save failed");
    }
    // The rate uses the size of the unedited file, the same figure BM_CpSameFile reports, so the
    // two rates compare directly.
    state.SetBytesProcessed(state.iterations() * file.size);
}

void BM_CpSameFile(benchmark::State& state)
{
    TLargeFile& file = Large();
    // Every iteration copies onto the same copy.ctf, overwriting the previous one.
    const std::string command =
        "cp '" + file.path + "' '" + file.dir.filePath("copy.ctf").toStdString() + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    state.SetBytesProcessed(state.iterations() * file.size);
}

} // namespace

BENCHMARK(BM_OpenSkeleton)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEveryFileList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAfterOneEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpSameFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Moving a disk of 200,000 files whose folders were never expanded to another catalog, and
// saving the target afterwards, with the save of a freshly built disk of the same size as the
// yardstick; copying the same disk once all of it was loaded.
#include "CatalogBuilder.h"

#include "catalog/CatalogReader.h"
#include "catalog/CatalogSaver.h"
#include "catalog/CatalogWriter.h"
#include "catalog/WriteTarget.h"
#include "diskops/DiskTransfer.h"
#include "workspace/Workspace.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

constexpr int TopFolders = 200;
constexpr int SubFolders = 10;
constexpr int FilesPerFolder = 100; // 200 x 10 x 100 = 200,000 files

// 200 top folders of 10 subfolders each, with files only in the subfolders, 100 apiece: 2,200
// folders and 200,000 files, named from indices of at most 99*7+9 = 702.
TTreeNode* BuildBigDisk(TCatalogBuilder& b, TTreeNode* cat, const std::string& name)
{
    TTreeNode* disk = b.Disk(cat, name);
    char file[32];
    for (int t = 0; t < TopFolders; ++t) {
        TTreeNode* top = b.Folder(disk, "Folder" + std::to_string(t));
        for (int s = 0; s < SubFolders; ++s) {
            TTreeNode* sub = b.Folder(top, "Sub" + std::to_string(s));
            for (int i = 0; i < FilesPerFolder; ++i) {
                std::snprintf(file, sizeof file, "FILE%05d.DAT", i * 7 + s);
                b.File(sub, file, i * 1000 + s, i % 10 == 0 ? "a short description" : "");
            }
        }
    }
    return disk;
}

void Write(TTreeNode* cat, const std::string& path)
{
    TFileWriter out(path);
    WriteCatalog(cat, out);
    out.Close();
}

// Reads the whole file into a string; it snapshots the target catalog's bytes so they can be put
// back later.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates and rewrites the file with the saved bytes, giving the catalog back exactly as first
// written.
void Restore(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Counts the records on the node's Data->Next chain and recurses into every child; on the big disk
// this gives 200,000 when every list came across.
int64_t CountFiles(TTreeNode* node)
{
    int64_t n = 0;
    for (TFileRec* f = node->Data->Next; f; f = f->Next)
        ++n;
    for (int i = 0; i < node->Count(); ++i)
        n += CountFiles(node->Child(i));
    return n;
}

// Opening at the end makes tellg the file length; a file that fails to open gives -1.
int64_t FileSizeOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return int64_t(in.tellg());
}

struct TMoveFiles {
    QTemporaryDir dir;
    // Members are initialized in declaration order, so dir exists before both paths are taken from
    // it.
    std::string source = dir.filePath("source.ctf").toStdString();
    std::string target = dir.filePath("target.ctf").toStdString();
    std::string targetBytes;
    // The source holds the big disk first, so Child(0) is the disk every transfer takes, with a
    // small disk after it; the target holds only the disk Kept.
    TMoveFiles()
    {
        {
            TWorkspace scratch;
            TCatalogBuilder b(scratch.Tree());
            TTreeNode* cat = b.Catalog("Source");
            BuildBigDisk(b, cat, "Big");
            b.File(b.Disk(cat, "Small"), "small.txt", 1);
            Write(cat, source);
        }
        TWorkspace scratch;
        TCatalogBuilder b(scratch.Tree());
        TTreeNode* cat = b.Catalog("Target");
        b.File(b.Disk(cat, "Kept"), "kept.txt", 1);
        Write(cat, target);
        // The untouched target bytes, put back before each save benchmark because the saves
        // overwrite target.ctf.
        targetBytes = Bytes(target);
    }
};

TMoveFiles& Files()
{
    static TMoveFiles files;
    return files;
}

// One timed transfer of the big disk per iteration, both catalogs read afresh before it.
void TransferBigDisk(benchmark::State& state, bool move, bool loadedFirst)
{
    TMoveFiles& files = Files();
    for (auto _ : state) {
        state.PauseTiming();
        // Both catalogs are read into one fresh workspace each iteration, so no transfer sees a
        // disk left by the previous one.
        auto workspace = std::make_unique<TWorkspace>();
        TTreeNode* source = ReadCatalogFile(workspace->Tree(), files.source);
        TTreeNode* target = ReadCatalogFile(workspace->Tree(), files.target);
        // For the copy, the disk's files and subfolders are loaded before timing starts; for the
        // move nothing is loaded.
        if (loadedFirst) {
            LoadFiles(source->Child(0));
            LoadSubfolders(source->Child(0), true, true);
        }
        state.ResumeTiming();
        // Only TransferDisk is timed; a null result marks the iteration failed.
        TTreeNode* done = TransferDisk(source->Child(0), target, move);
        state.PauseTiming();
        if (!done) state.SkipWithError("transfer failed");
        // The count of files under the transferred disk, walked untimed; with the big disk it
        // should read 200,000.
        state.counters["files"] = double(CountFiles(done));
        // The workspace holding both catalogs is freed untimed.
        workspace.reset();
        state.ResumeTiming();
    }
}

void BM_MoveNeverExpandedDisk(benchmark::State& state)
{
    TransferBigDisk(state, true, false);
}

void BM_CopyLoadedDisk(benchmark::State& state)
{
    TransferBigDisk(state, false, true);
}

void BM_SaveTargetAfterMove(benchmark::State& state)
{
    TMoveFiles& files = Files();
    for (auto _ : state) {
        state.PauseTiming();
        // The original target is put back each time, so the move always lands in a one-disk
        // catalog and every save starts from the same state.
        Restore(files.target, files.targetBytes);
        auto workspace = std::make_unique<TWorkspace>();
        TTreeNode* source = ReadCatalogFile(workspace->Tree(), files.source);
        TTreeNode* target = ReadCatalogFile(workspace->Tree(), files.target);
        // The move is untimed setup; only the save of the target holding the never-expanded disk
        // is timed.
        TransferDisk(source->Child(0), target, true);
        state.ResumeTiming();
        if (!SaveCatalog(target)) state.SkipWithError("save failed");
        state.PauseTiming();
        // The size of target.ctf after the save, to compare with BM_SaveFreshlyBuiltDisk's figure.
        state.counters["fileBytes"] = double(FileSizeOf(files.target));
        workspace.reset();
        state.ResumeTiming();
    }
}

void BM_SaveFreshlyBuiltDisk(benchmark::State& state)
{
    TMoveFiles& files = Files();
    for (auto _ : state) {
        state.PauseTiming();
        Restore(files.target, files.targetBytes);
        auto workspace = std::make_unique<TWorkspace>();
        TTreeNode* target = ReadCatalogFile(workspace->Tree(), files.target);
        TCatalogBuilder b(workspace->Tree());
        // The yardstick builds the same 200,000-file disk straight under the target, with every
        // file record already in memory.
        BuildBigDisk(b, target, "Big");
        MarkCatalogModified(target, true);
        state.ResumeTiming();
        if (!SaveCatalog(target)) state.SkipWithError("save failed");
        state.PauseTiming();
        state.counters["fileBytes"] = double(FileSizeOf(files.target));
        workspace.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_MoveNeverExpandedDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLoadedDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTargetAfterMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFreshlyBuiltDisk)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

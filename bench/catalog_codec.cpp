// Encode and decode a synthetic catalog of 1,000,000 files in 100 disks.
#include "LargeCatalog.h"

#include "catalog/CatalogReader.h"
#include "catalog/CatalogWriter.h"
#include "catalog/WriteTarget.h"
#include "workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

void BM_EncodeCatalog(benchmark::State& state)
{
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    int64_t nameBytes;
    TTreeNode* cat = BuildLarge(tree, nameBytes);
    int64_t bytes = 0;
    QTemporaryDir dir;
    const std::string path = dir.filePath("encoded.ctf").toStdString();
    for (auto _ : state) {
        // The dirty flag is set again on all 100 disk records before every write, so each
        // iteration starts from the same state whatever the previous write did to it.
        for (int i = 0; i < cat->Count(); ++i)
            static_cast<TDiskRec*>(cat->Child(i)->Data)->Dirty = 1;
        TFileWriter out(path);
        WriteCatalog(cat, out);
        out.Close();
        bytes = out.Position();
    }
    // bytes is the size of the last write, so the rate assumes every iteration wrote the same
    // amount.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = double(bytes);
}

void BM_DecodeCatalog(benchmark::State& state)
{
    TLargeFile& file = Large();
    double perFile = 0;
    double recordBytes = 0;
    for (auto _ : state) {
        // uordblks is malloc's heap in use; its growth across one read and full load is charged to
        // the catalog just read.
        const size_t before = mallinfo2().uordblks;
        TWorkspace treeWorkspace;
        TCatalogTree& tree = treeWorkspace.Tree();
        TTreeNode* cat = ReadCatalogFile(tree, file.path);
        LoadEverything(cat);
        // Only reading and loading are timed; the workspace is destroyed at the end of the loop
        // body after ResumeTiming, so its teardown is timed too.
        state.PauseTiming();
        const size_t after = mallinfo2().uordblks;
        // Heap growth less the name bytes, per file: a growth of 100,000,000 bytes would give
        // (100,000,000 − 13,000,000) / 1,000,000 = 87 bytes.
        perFile = (double(after - before) - double(file.nameBytes)) /
                  (Disks * FoldersPerDisk * FilesPerFolder);
        recordBytes = 0;
        // All files sit in folders, so following each folder's chain from Data->Next reaches all
        // 1,000,000 records, counted at sizeof(TFileRec) each.
        for (int d = 0; d < cat->Count(); ++d)
            for (int f = 0; f < cat->Child(d)->Count(); ++f)
                for (TFileRec* r = cat->Child(d)->Child(f)->Data->Next; r; r = r->Next)
                    recordBytes += double(sizeof(TFileRec));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * file.size);
    state.counters["heap_bytes_per_file_minus_name"] = perFile;
    state.counters["record_bytes_per_file_minus_name"] =
        recordBytes / (Disks * FoldersPerDisk * FilesPerFolder);
}

} // namespace

BENCHMARK(BM_EncodeCatalog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCatalog)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

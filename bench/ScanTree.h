#pragma once
// The tree of 200,000 files in 10,000 folders the scan and compare benchmarks read, made once in
// a temporary folder (or kept in the folder QUORVEX_SCAN_TREE names) and read once by
// `find -printf` so the cache is warm; a catalog and a fake drive to scan it with; and the CPU
// time of child processes, for timing find.

#include "CatalogBuilder.h"

#include "catalog/TreeNode.h"
#include "platform/FakeDrives.h"
#include "scan/DiskScanner.h"
#include "workspace/Workspace.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::testing
{

constexpr int TreeTopFolders = 100;
constexpr int TreeSubFolders = 99;     // 100 + 100 x 99 = 10,000 folders
constexpr int TreeFilesPerFolder = 20; // 200,000 files
constexpr int TreeFiles = (TreeTopFolders + TreeTopFolders * TreeSubFolders) * TreeFilesPerFolder;

// QUORVEX_SCAN_TREE names a folder to make the tree in and keep for later runs (making it
// takes minutes on a busy disk); otherwise it goes to a temporary folder removed at the end.
struct TTree {
    QTemporaryDir dir;
    std::string root;
    int64_t nameBytes = 0;

    TTree()
    {
        const char* kept = std::getenv("QUORVEX_SCAN_TREE");
        root = kept && *kept ? std::string(kept) : dir.path().toStdString() + "/tree";
        const bool made = ::access((root + "/Top99/sub98").c_str(), F_OK) == 0;
        ::mkdir(root.c_str(), 0755);
        char content[128] = {};
        auto files = [&](const std::string& folder) {
            for (int f = 0; f < TreeFilesPerFolder; ++f) {
                char name[32];
                // Some names in capitals, so the name case rule has work to do.
                std::snprintf(name, sizeof name, f % 10 == 0 ? "REPORT_%03d.TXT" : "file_%03d.dat",
                              f);
                nameBytes += int64_t(std::strlen(name));
                if (made) continue;
                const std::string path = folder + "/" + name;
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0) continue;
                if (::write(fd, content, size_t(f * 5)) < 0) std::perror("write");
                ::close(fd);
            }
        };
        for (int t = 0; t < TreeTopFolders; ++t) {
            const std::string top = root + "/Top" + std::to_string(t);
            if (!made) ::mkdir(top.c_str(), 0755);
            files(top);
            for (int s = 0; s < TreeSubFolders; ++s) {
                const std::string sub = top + "/sub" + std::to_string(s);
                if (!made) ::mkdir(sub.c_str(), 0755);
                files(sub);
            }
        }
        FindOnce(); // warm the cache
    }

    int FindOnce() const
    {
        return std::system(("find '" + root + "' -printf '%s %T@ %p\\n' > /dev/null").c_str());
    }
};

inline TTree& Tree()
{
    static TTree tree;
    return tree;
}

inline double ChildCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A catalog of its own and a fake drive whose medium is the tree.
struct TScanSetup {
    TFakeDrives drives;
    TWorkspace treeWorkspace{{.Drives = &drives}};
    TCatalogTree& tree = treeWorkspace.Tree();
    TTreeNode* catalog = nullptr;

    TScanSetup()
    {
        drives.Add("bench", dtFixed).Root = QString::fromStdString(Tree().root);
        TFakeMedium medium;
        medium.Label = "BENCH";
        medium.FileSystem = "EXT4";
        medium.BytesPerSector = 512;
        medium.SectorsPerCluster = 8;
        medium.TotalClusters = 10000000;
        medium.FreeClusters = 5000000;
        drives.Insert("bench", medium);
        TCatalogBuilder builder(tree);
        catalog = builder.Catalog("Bench");
    }

    // readAhead: threads reading folders ahead of the walk; -1 as the medium suits.
    TTreeNode* ScanOnce(int readAhead = -1)
    {
        TScanRequest request;
        request.Catalog = catalog;
        request.Drive = "bench";
        request.ReadAheadThreads = readAhead;
        TScanOptions options;
        const TScanResult result = Scan(treeWorkspace, request, options);
        return result.Outcome == TScanOutcome::Finished ? result.NewDisk : nullptr;
    }
};

// `find -printf` over the tree, the measure the scan and the compare are held against. find
// runs in a child process: its own CPU time is counted apart, as the busy machine makes the
// wall-clock times of both vary.
inline void BM_FindPrintf(benchmark::State& state)
{
    TTree& tree = Tree();
    const double before = ChildCpuSeconds();
    for (auto _ : state)
        if (tree.FindOnce() != 0) state.SkipWithError("find failed");
    state.counters["files/s"] =
        benchmark::Counter(double(TreeFiles), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["find cpu ms"] =
        (ChildCpuSeconds() - before) * 1000 / double(state.iterations());
}

} // namespace quorvex::testing

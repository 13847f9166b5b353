// Copy To of one 1 GiB file and of a folder of 10,000 small files from a medium (a folder in a
// fake drive), with `cp` and `cp -r` of the same files into the same place as the yardstick.
// Every run starts with an empty destination and no dirty pages of an earlier one; the sources
// stay in the page cache after the first read, for the copies and the yardstick alike. The longest
// time the job went without letting its window repaint is reported as max_gap_ms.
#include "CatalogBuilder.h"

#include "platform/FakeDrives.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "retrieve/CopyJob.h"
#include "medium/DriveInfo.h"
#include "workspace/Workspace.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

using namespace quorvex;
using namespace quorvex::testing;
namespace fs = std::filesystem;

namespace
{

constexpr int64_t BigBytes = int64_t(1) << 30;
constexpr int SmallFolders = 100;
constexpr int SmallPerFolder = 100; // 10,000 files
constexpr int SmallBytes = 4000;

// The medium, made once: big.bin and small/dirNN/fileNNN.dat.
struct TMedium {
    QTemporaryDir dir;
    std::string root;
    std::string dest;
    int64_t smallTotal = 0;

    TMedium()
    {
        root = dir.path().toStdString() + "/medium";
        dest = dir.path().toStdString() + "/dest";
        fs::create_directories(root + "/small");
        std::mt19937_64 random(42);
        std::string block(1 << 20, '\0');
        {
            std::ofstream big(root + "/big.bin", std::ios::binary);
            for (int64_t done = 0; done < BigBytes; done += int64_t(block.size())) {
                for (size_t i = 0; i < block.size(); i += 8) {
                    const uint64_t v = random();
                    std::memcpy(&block[i], &v, 8);
                }
                big.write(block.data(), std::streamsize(block.size()));
            }
        }
        for (int d = 0; d < SmallFolders; ++d) {
            const std::string folder = root + "/small/dir" + std::to_string(d);
            fs::create_directories(folder);
            for (int f = 0; f < SmallPerFolder; ++f) {
                std::ofstream out(folder + "/file" + std::to_string(f) + ".dat", std::ios::binary);
                out.write(block.data() + f * 17, SmallBytes);
                smallTotal += SmallBytes;
            }
        }
        // Written out and read once, so every run finds the sources cached and clean.
        ::sync();
        std::system(("cat '" + root + "/big.bin' > /dev/null").c_str());
    }
};

TMedium& Medium()
{
    static TMedium medium;
    return medium;
}

class TQuietView : public ICopyView
{
public:
    void ShowMedium(const QString&) override {}
    void ShowStatus(const QString&) override {}
    void ShowCopied(int64_t, int64_t) override {}
    void ShowProgress(int64_t, int64_t) override {}
    void SetAnimation(bool) override {}
    bool ContinueWithoutMissing(const QStringList&) override { return true; }
    TOverwriteReply AskOverwrite(const TOverwriteItem&, bool, const TOverwriteItem&) override
    {
        return {TOverwriteReply::Yes, true};
    }
    void ProcessEvents() override
    {
        const auto now = std::chrono::steady_clock::now();
        MaxGap = std::max(MaxGap, now - m_last);
        m_last = now;
    }
    void Finished(const QString& message, bool aborted) override
    {
        Message = message;
        Aborted = aborted;
    }
    void Start() { m_last = std::chrono::steady_clock::now(); }

    std::chrono::steady_clock::duration MaxGap{};
    QString Message;
    bool Aborted = false;

private:
    std::chrono::steady_clock::time_point m_last;
};

// A catalog of the medium in a workspace of its own.
struct TCatalog {
    TFakeDrives drives;
    TScriptedPrompt prompt;
    TProgressState progress;
    std::unique_ptr<TWorkspace> workspace;
    TTreeNode* disk = nullptr;
    TItemRec* big = nullptr;
    TItemRec* small = nullptr;

    TCatalog()
    {
        drives.Add("sdb", dtFixed).Root = QString::fromStdString(Medium().root);
        TFakeMedium m;
        m.Label = "BENCH";
        m.Serial = 0xBE4C;
        drives.Insert("sdb", m);
        workspace = std::make_unique<TWorkspace>(
            TServices{.Prompt = &prompt, .Progress = &progress, .Drives = &drives});
        TCatalogBuilder b(workspace->Tree());
        TTreeNode* cat = b.Catalog("Bench");
        auto* rec = new TDiskRec;
        ReadDriveInfo(drives, "sdb", *rec);
        disk = workspace->Tree().AddChild(cat, "Bench", rec);
        rec->Node = disk;
        big = b.File(disk, "big.bin", int32_t(std::min<int64_t>(BigBytes, INT32_MAX)));
        small = b.Folder(disk, "small")->Data;
        static_cast<TFolderRec*>(small)->TotalSize = Medium().smallTotal * CurrencyScale;
    }
};

// An empty destination, and nothing of an earlier run left to write back to the disk.
void FreshDestination()
{
    fs::remove_all(Medium().dest);
    fs::create_directories(Medium().dest);
    ::sync();
}

void RunCopy(benchmark::State& state, TCatalog& catalog, TItemRec* item, int64_t bytes)
{
    std::chrono::steady_clock::duration maxGap{};
    for (auto _ : state) {
        state.PauseTiming();
        FreshDestination();
        state.ResumeTiming();
        TQuietView view;
        view.Start();
        TCopyJob job(*catalog.workspace, view, BuildCopyList({item}, true),
                     QString::fromStdString(Medium().dest), {false, true, true});
        job.Run();
        if (view.Aborted || view.Message != "All files were successfully copied.")
            state.SkipWithError(view.Message.toStdString().c_str());
        maxGap = std::max(maxGap, view.MaxGap);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["max_gap_ms"] =
        double(std::chrono::duration_cast<std::chrono::microseconds>(maxGap).count()) / 1000;
}

void RunCp(benchmark::State& state, const std::string& options, const std::string& source,
           int64_t bytes)
{
    const std::string command = "cp " + options + " '" + source + "' '" + Medium().dest + "/'";
    for (auto _ : state) {
        state.PauseTiming();
        FreshDestination();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_CopyTo_OneBigFile(benchmark::State& state)
{
    static TCatalog catalog;
    RunCopy(state, catalog, catalog.big, BigBytes);
}

void BM_Cp_OneBigFile(benchmark::State& state)
{
    RunCp(state, "", Medium().root + "/big.bin", BigBytes);
}

void BM_CopyTo_10000SmallFiles(benchmark::State& state)
{
    static TCatalog catalog;
    RunCopy(state, catalog, catalog.small, Medium().smallTotal);
}

void BM_CpR_10000SmallFiles(benchmark::State& state)
{
    RunCp(state, "-r", Medium().root + "/small", Medium().smallTotal);
}

} // namespace

// Each copy beside its yardstick, the yardstick first and last so a drifting disk shows.
BENCHMARK(BM_Cp_OneBigFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CopyTo_OneBigFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Cp_OneBigFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CpR_10000SmallFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CopyTo_10000SmallFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CpR_10000SmallFiles)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK_MAIN();

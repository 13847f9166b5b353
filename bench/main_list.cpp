// The main window's item list on a folder of 100,000 files: filling the details view,
// scrolling it and sorting it by name.

#include "GuiBenchMain.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/main/MainForm.h"
#include "browser/Sorting.h"

#include "CatalogBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <random>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

constexpr int FileCount = 100000;

// Built once by Big(): a main form shown at 1000x700 over one catalog, disk and folder of 100,000
// files, switched to the details view.
struct TBigFolder {
    QTemporaryDir dir;
    std::unique_ptr<TGuiWorkspace> workspace;
    std::unique_ptr<TMainForm> form;
    TTreeNode* folder = nullptr;

    TBigFolder()
    {
        workspace = std::make_unique<TGuiWorkspace>(TServices{}, dir.filePath("settings.ini"));
        form = std::make_unique<TMainForm>(*workspace);
        form->resize(1000, 700);
        form->show();
        TCatalogBuilder b(form->Tree());
        TTreeNode* cat = b.Catalog("Big");
        TTreeNode* disk = b.Disk(cat, "Disk");
        folder = b.Folder(disk, "Files");
        static const char* const exts[] = {"txt", "doc", "jpg", "mp3", "zip",
                                           "c",   "h",   "exe", "pdf", "html"};
        // Fixed seed, so names and sizes repeat run to run. Numbers are shuffled while extensions
        // cycle by position, so neither name order nor extension order matches insertion order.
        std::mt19937 random(7);
        std::vector<int> numbers(FileCount);
        for (int i = 0; i < FileCount; ++i)
            numbers[size_t(i)] = i;
        std::shuffle(numbers.begin(), numbers.end(), random);
        for (int i = 0; i < FileCount; ++i)
            b.File(folder, "File " + std::to_string(numbers[size_t(i)]) + "." + exts[i % 10],
                   int32_t(random() % 100000));
        form->SetViewStyle(vsDetails);
        // Lets the show, resize and view change finish before the first timed iteration.
        QApplication::processEvents();
    }
};

TBigFolder& Big()
{
    static TBigFolder big;
    return big;
}

// Fill and first paint of the details view (default key: extension, then name).
void BM_ShowFolderDetails(benchmark::State& state)
{
    TBigFolder& big = Big();
    for (auto _ : state) {
        state.PauseTiming();
        // Selecting the parent first makes every timed selection of the folder a fresh fill of
        // 100,000 rows. The cell counter is cleared outside the timing.
        big.form->SelectNode(big.folder->Parent());
        big.form->ListModel()->CellRequests = 0;
        state.ResumeTiming();
        big.form->SelectNode(big.folder);
        big.form->ListView->viewport()->repaint();
    }
    // Cells asked for during the last fill and paint, beside the row count, show how many of the
    // rows were actually requested.
    state.counters["cells"] = double(big.form->ListModel()->CellRequests);
    state.counters["rows"] = double(big.form->ListModel()->rowCount());
}
BENCHMARK(BM_ShowFolderDetails)->Unit(benchmark::kMillisecond)->Iterations(5);

// One page down and a paint: only the rows that come into view are asked for.
void BM_ScrollPage(benchmark::State& state)
{
    TBigFolder& big = Big();
    big.form->SelectNode(big.folder);
    QScrollBar* bar = big.form->ListView->verticalScrollBar();
    // Starts from the top, already painted, so each page step scrolls into rows not yet shown.
    bar->setValue(0);
    big.form->ListView->viewport()->repaint();
    for (auto _ : state) {
        big.form->ListModel()->CellRequests = 0;
        bar->setValue(bar->value() + bar->pageStep());
        big.form->ListView->viewport()->repaint();
        // Overwritten each iteration, so the counter reports the cells asked for by the last page
        // only.
        state.counters["cells"] = double(big.form->ListModel()->CellRequests);
    }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond)->Iterations(20);

// The sort command: by name, from the extension order, with the list repainted.
void BM_SortByName(benchmark::State& state)
{
    TBigFolder& big = Big();
    for (auto _ : state) {
        state.PauseTiming();
        // An untimed sort by key 1 first, so every timed SortCommand(0) starts from another order
        // instead of an already name-sorted list.
        big.form->SortCommand(1);
        state.ResumeTiming();
        big.form->SortCommand(0);
        big.form->ListView->viewport()->repaint();
    }
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond)->Iterations(5);

// The sort alone, on the records.
void BM_SortListByName(benchmark::State& state)
{
    TBigFolder& big = Big();
    big.form->SelectNode(big.folder);
    const std::vector<TItemRec*> original = big.form->ListModel()->Store();
    for (auto _ : state) {
        // Copied inside the timed loop so each sort starts from the store's order. Copying the
        // 100,000 pointers is part of the measured time.
        std::vector<TItemRec*> list = original;
        SortList(list, TSortContext{0, false, true});
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_SortListByName)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The callback drops the form held by the static folder.
    return RunGuiBenchmarks(argc, argv, [] { Big().form.reset(); });
}

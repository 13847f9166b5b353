// The user list taking 100,000 search hits (a search's found list over 100 folders of 1,000
// files) and being sorted by size: on the records alone, and through the shown window with
// the rows, the focus and the columns following.

#include "GuiBenchMain.h"
#include "gui/search/FoundListModel.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/main/MainForm.h"
#include "gui/userlist/UserListForm.h"
#include "gui/userlist/UserListModel.h"
#include "search/FoundList.h"
#include "userlist/UserList.h"

#include "CatalogBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <random>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

constexpr int Folders = 100;
constexpr int FilesPerFolder = 1000;
constexpr int SizeColumn = 2;

struct THits {
    QTemporaryDir dir;
    std::unique_ptr<TGuiWorkspace> workspace;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TFoundList> found;

    THits()
    {
        workspace = std::make_unique<TGuiWorkspace>(TServices{}, dir.filePath("settings.ini"));
        form = std::make_unique<TMainForm>(*workspace);
        form->resize(1000, 700);
        TCatalogBuilder b(form->Tree());
        TTreeNode* disk = b.Disk(b.Catalog("Big"), "Disk");
        found = std::make_unique<TFoundList>(workspace->Core().ResultLists(), SearchSlot);
        std::mt19937 random(11);
        for (int f = 0; f < Folders; ++f) {
            TTreeNode* folder = b.Folder(disk, "Folder " + std::to_string(f));
            for (int i = 0; i < FilesPerFolder; ++i)
                found->Entries().Add(b.File(folder,
                                            "hit" + std::to_string(random() % 100000) + ".dat",
                                            int32_t(random() % 5000000)));
        }
    }
};

THits& Hits()
{
    static THits hits;
    return hits;
}

// The records alone: every hit added (each checked against the list), then sorted by size.
void BM_AddHitsAndSortBySize(benchmark::State& state)
{
    THits& hits = Hits();
    TUserList& list = hits.workspace->Core().UserList();
    for (auto _ : state) {
        state.PauseTiming();
        list.Clear();
        if (list.SortColumn() != 0) list.SortByColumn(0);
        state.ResumeTiming();
        list.AddItems(hits.found->Entries().Items());
        list.SortByColumn(SizeColumn);
    }
    state.counters["entries"] = list.Count();
}
BENCHMARK(BM_AddHitsAndSortBySize)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same through the shown user list window: its rows, focus, columns and status follow.
void BM_AddHitsAndSortBySizeShown(benchmark::State& state)
{
    THits& hits = Hits();
    hits.form->RunCommand(mcViewUserList, TCommandSource::Main);
    auto* window = hits.form->findChild<TUserListForm*>();
    TUserList& list = window->List();
    for (auto _ : state) {
        state.PauseTiming();
        window->ClearClick(false);
        if (list.SortColumn() != 0) list.SortByColumn(0);
        QApplication::processEvents();
        state.ResumeTiming();
        list.AddItems(hits.found->Entries().Items());
        window->HeaderClicked(SizeColumn);
        QApplication::processEvents(); // the status bar and the buttons follow
        window->ListView->viewport()->repaint();
    }
    state.counters["rows"] = window->Model()->rowCount();
}
BENCHMARK(BM_AddHitsAndSortBySizeShown)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] {
        Hits().found.reset();
        Hits().form.reset();
    });
}

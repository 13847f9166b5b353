// Printed reports of 100,000 files (100 folders of 1,000, a description on every tenth): the
// whole report written as PDF, and the preview window from the click to its first page.

#include "GuiBenchMain.h"
#include "gui/reports/PreviewForm.h"
#include "gui/reports/print/ReportOutput.h"
#include "gui/reports/print/ReportPages.h"
#include "gui/reports/print/ReportPrintSource.h"
#include "reports/ReportRows.h"
#include "workspace/Workspace.h"

#include "CatalogBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

constexpr int Folders = 100;
constexpr int FilesPerFolder = 1000;

// Built once by Files(): 100 folders of 1,000 files. File i of folder f gets size i*1000+f, and
// every file with i divisible by ten gets a description, 10,000 in all.
struct TFiles {
    TWorkspace workspace;
    std::vector<TItemRec*> items;
    TFiles()
    {
        TCatalogBuilder b(workspace.Tree());
        TTreeNode* disk = b.Disk(b.Catalog("Big"), "Disk");
        for (int f = 0; f < Folders; ++f) {
            TTreeNode* folder = b.Folder(disk, "Folder " + std::to_string(f));
            for (int i = 0; i < FilesPerFolder; ++i)
                items.push_back(b.File(folder, "file" + std::to_string(i) + ".dat", i * 1000 + f,
                                       i % 10 == 0 ? "a short description of the file" : ""));
        }
    }
};

TFiles& Files()
{
    static TFiles files;
    return files;
}

// Each call builds a new report over all items, with every column the user-list source offers, so
// every iteration pays the full build.
std::unique_ptr<TReport> MakeReport()
{
    TReportSourceInfo source = TReportSourceInfo::UserList();
    TReportOptions options;
    options.Title = "One hundred thousand files";
    for (int c = 0; c < source.ColumnCount(); ++c)
        options.Columns.push_back(c);
    auto report = std::make_unique<TReport>(source, options);
    report->Build(ReportItemsOf(Files().items));
    return report;
}

void BM_PdfOf100000Rows(benchmark::State& state)
{
    // The catalog is built before the loop, keeping its cost out of the timing.
    Files();
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    int pageCount = 0;
    for (auto _ : state) {
        std::unique_ptr<TReport> report = MakeReport();
        TReportPrintSource source(*report);
        TReportPages pages(source, TPrintStyle::Defaults());
        QString error;
        if (WriteReportPdf(pages, path, error) != TOutputResult::Done)
            state.SkipWithError(error.toStdString().c_str());
        pageCount = pages.PageCount();
    }
    state.counters["pages"] = pageCount;
    // dir still exists here, so the written PDF can be measured. Its size is reported in MB of 1e6
    // bytes.
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_PdfOf100000Rows)->Unit(benchmark::kSecond)->Iterations(1);

// From building the report to the preview window showing page 1 (then closed at once).
void BM_PreviewFirstPageOf100000Rows(benchmark::State& state)
{
    Files();
    TPreviewForm preview;
    preview.resize(1280, 900);
    for (auto _ : state) {
        QElapsedTimer clock;
        // The clock starts before the report is built, so the measured time covers building, page
        // layout and the first paint.
        clock.start();
        std::unique_ptr<TReport> report = MakeReport();
        TReportPrintSource source(*report);
        TReportPages pages(source, TPrintStyle::Defaults());
        double firstShown = 0;
        preview.Run(pages, [&] {
            preview.View->grab(); // page 1 painted
            // Time is read before CloseOrRequest, so closing the window is left out.
            firstShown = clock.nsecsElapsed() / 1e9;
            preview.CloseOrRequest();
        });
        // Manual time replaces the benchmark's own timing, which would also count closing and
        // teardown.
        state.SetIterationTime(firstShown);
        state.counters["pages_laid_out"] = pages.PageCount();
    }
}
BENCHMARK(BM_PreviewFirstPageOf100000Rows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}

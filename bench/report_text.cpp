// The text export of a report of 1,000,000 files (the synthetic catalog's files as search
// results with every column), in MB of output per second: as the list stands, and sorted by
// source with disk and folder headings (10,000 sections). Building the report (sorting and
// cutting) is measured apart.

#include "LargeCatalog.h"

#include "reports/ReportRows.h"
#include "reports/ReportText.h"

#include <benchmark/benchmark.h>

#include <QIODevice>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Counts what it is given and keeps nothing.
class TNullDevice : public QIODevice
{
public:
    TNullDevice() { open(QIODevice::WriteOnly); }
    qint64 Written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        Written += len;
        return len;
    }
};

struct TFiles {
    TWorkspace workspace;
    std::vector<TReportItem> items;
    TFiles()
    {
        int64_t nameBytes = 0;
        TTreeNode* cat = BuildLarge(workspace.Tree(), nameBytes);
        for (const auto& disk : cat->Children())
            for (const auto& folder : disk->Children())
                for (TFileRec* f = folder->Data->Next; f; f = f->Next)
                    items.push_back({f, nullptr});
        // Search results come in no particular order: interleave the disks.
        std::vector<TReportItem> mixed;
        mixed.reserve(items.size());
        const size_t perDisk = items.size() / Disks;
        for (size_t i = 0; i < perDisk; ++i)
            for (size_t d = 0; d < size_t(Disks); ++d)
                mixed.push_back(items[d * perDisk + i]);
        items.swap(mixed);
    }
};

TFiles& Files()
{
    static TFiles files;
    return files;
}

TReportOptions Options(bool bySource)
{
    TReportOptions options;
    options.Title = QStringLiteral("Search Results");
    for (int c = 0; c < 10; ++c)
        options.Columns.push_back(c);
    options.SortBySource = bySource;
    options.FolderHeadings = bySource;
    return options;
}

void Export(benchmark::State& state, bool bySource)
{
    TReport report(TReportSourceInfo::Search(), Options(bySource));
    report.Build(Files().items);
    TTextExportOptions text;
    text.Layout = tlSpaceAligned;
    int64_t bytes = 0;
    for (auto _ : state) {
        TNullDevice out;
        WriteReportText(report, text, out);
        bytes += out.Written;
    }
    state.SetBytesProcessed(bytes);
    state.counters["MB"] = double(bytes) / double(state.iterations()) / 1e6;
    state.counters["sections"] = report.SectionCount();
}

void BM_ReportTextAsIs(benchmark::State& state)
{
    Export(state, false);
}

void BM_ReportTextBySource(benchmark::State& state)
{
    Export(state, true);
}

void BM_ReportBuildBySource(benchmark::State& state)
{
    for (auto _ : state) {
        TReport report(TReportSourceInfo::Search(), Options(true));
        report.Build(Files().items);
        benchmark::DoNotOptimize(report.SectionCount());
    }
}

} // namespace

BENCHMARK(BM_ReportTextAsIs)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportTextBySource)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReportBuildBySource)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();

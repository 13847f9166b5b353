// report: the main window's list of a catalog, disk, folder or archive as a report file.
#include "CliCommands.h"
#include "CliReport.h"
#include "CliSupport.h"
#include "CmdCustomReport.h"

#include "browser/Sorting.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "catalog/ItemLookup.h"

#include <cstdio>
#include <string>

namespace quorvex::cli
{

namespace
{

int UsageError(const char* what = nullptr)
{
    if (what) std::fprintf(stderr, "quorvex-cli report: %s\n", what);
    std::fprintf(stderr,
                 "usage: quorvex-cli report FILE.ctf [DISK[\\PATH]] --text|--html|--pdf OUT %s\n",
                 ReportOptionsUsage);
    return 2;
}

// What the main window lists for node: a catalog's disks, or a disk's or folder's
// sub-folders and files, in name order.
std::vector<TItemRec*> ListOf(TTreeNode* node)
{
    std::vector<TItemRec*> list;
    const bool catalog = ItemIs(node->Data, ikCatalog);
    LoadSubfolders(node, false, false);
    if (!catalog) LoadFiles(node);
    for (const auto& child : node->Children())
        if (child->Data) list.push_back(child->Data);
    if (!catalog)
        for (TFileRec* f = node->Data->Next; f; f = f->Next)
            list.push_back(f);
    TSortContext context;
    context.Key = 0;
    SortList(list, context);
    return list;
}

} // namespace

int RunReport(TCli& cli, int argc, char** argv)
{
    if (NamesReportLayout(argc, argv)) return RunCustomReport(cli, argc, argv);
    std::vector<std::string> positional;
    TReportRequest request;
    bool formatGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (const int format = ParseReportFormat(argc, argv, i, request, formatGiven);
            format != 0) {
            if (format < 0) return UsageError();
            continue;
        }
        const int taken = ParseReportOption(argc, argv, i, request);
        if (taken < 0) return UsageError();
        if (taken > 0) continue;
        if (a.size() > 1 && a[0] == '-') return UsageError(("unknown option " + a).c_str());
        positional.push_back(a);
    }
    if (positional.empty() || positional.size() > 2 || !formatGiven) return UsageError();
    if (request.BySource)
        std::fprintf(stderr, "quorvex-cli report: the main window's list is reported as it "
                             "stands; --by-source applies to search results\n");

    TTreeNode* cat = OpenOrReport(cli, positional[0].c_str());
    if (!cat) return 1;
    const char* path = positional.size() == 2 ? positional[1].c_str() : "";
    std::vector<TItemRec*> list;
    TTreeNode* node = nullptr;
    try {
        const TItemAt item = FindItemByPath(cat, path);
        if (!item.Found() || item.File) {
            std::fprintf(stderr, "quorvex-cli: %s: no catalog, disk or folder \"%s\"\n",
                         positional[0].c_str(), path);
            return 1;
        }
        node = item.Node;
        list = ListOf(node);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", positional[0].c_str(), e.what());
        return 1;
    }
    const bool disks = ItemIs(node->Data, ikCatalog);
    TReportSourceInfo source =
        TReportSourceInfo::MainWindow(disks ? TMainColumns::Disks : TMainColumns::Files);
    const auto report = BuildReport(source, ReportItemsOf(list), MainWindowReportTitle(node),
                                    request, &cli.Workspace().Progress());
    if (!report) return 1;
    return WriteReport(*report, request, &cli.Workspace().Progress());
}

} // namespace quorvex::cli

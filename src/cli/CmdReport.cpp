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

// What the main window lists for node: a catalog's disks, or a disk's or folder's
// sub-folders and files, in name order.
std::vector<TItemRec*> ListOf(TTreeNode* node)
{
    // A catalog lists only its disks, so files are loaded only for a disk, folder or archive.
    std::vector<TItemRec*> list;
    const bool catalog = ItemIs(node->Data, ikCatalog);
    // Sub-folders and the file chain are loaded into node before the loops below read its children
    // and its Next chain.
    LoadSubfolders(node, false, false);
    if (!catalog) LoadFiles(node);
    // Children without a record are skipped.
    for (const auto& child : node->Children())
        if (child->Data) list.push_back(child->Data);
    // Files hang off node's record as a singly linked Next chain and are appended after the child
    // nodes.
    if (!catalog)
        for (TFileRec* f = node->Data->Next; f; f = f->Next)
            list.push_back(f);
    TSortContext context;
    context.Key = 0;
    // Sort key 0 orders the combined list; by the verb's help, the result is folders first, then
    // files, each by name.
    SortList(list, context);
    return list;
}

int RunReport(TCli& cli, const TArgs& args)
{
    // A layout file sends the whole command to the custom report before any option or argument
    // here is checked.
    if (args.Has("--layout")) return RunCustomReport(cli, args);
    const std::vector<std::string>& positional = args.Positionals;
    TReportRequest request;
    // Bad format or report options give status 2 before the positional count is checked.
    if (!ReadReportFormat(args, request) || !ReadReportOptions(args, request)) return 2;
    if (positional.empty() || positional.size() > 2) return UsageError(args.Verb());
    // --by-source is not an error here: the note is printed and the run goes on.
    if (request.BySource)
        std::fprintf(stderr, "quorvex-cli report: the main window's list is reported as it "
                             "stands; --by-source applies to search results\n");

    TTreeNode* cat = OpenOrReport(cli, positional[0].c_str());
    if (!cat) return 1;
    // An empty path names the catalog itself.
    const char* path = positional.size() == 2 ? positional[1].c_str() : "";
    std::vector<TItemRec*> list;
    TTreeNode* node = nullptr;
    try {
        const TItemAt item = FindItemByPath(cat, path);
        // A path that ends at a file has no list of its own, so it is refused like a missing item.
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
    // A catalog is reported with the disk columns; a disk, folder or archive is reported with the
    // file columns.
    const bool disks = ItemIs(node->Data, ikCatalog);
    TReportSourceInfo source =
        TReportSourceInfo::MainWindow(disks ? TMainColumns::Disks : TMainColumns::Files);
    const auto report = BuildReport(source, ReportItemsOf(list), MainWindowReportTitle(node),
                                    request, &cli.Workspace().Progress());
    // An empty result from BuildReport exits with 1; otherwise WriteReport's own status is the
    // exit status.
    if (!report) return 1;
    return WriteReport(*report, request, &cli.Workspace().Progress());
}

std::vector<TCliOption> AllReportOptions()
{
    // Format options come first, then the shared report options, then --layout, which the help
    // lists in that order.
    std::vector<TCliOption> options = ReportFormatOptions();
    for (const TCliOption& option : ReportOptions())
        options.push_back(option);
    options.push_back({"--layout", "FILE.CRP",
                       "the custom report of a layout file saved by the Report Generator", 0,
                       true});
    return options;
}

} // namespace

const TCliVerb ReportVerb = {
    .Name = "report",
    .Summary = "the main window's list of a catalog, disk, folder or archive as a report",
    .Options = AllReportOptions(),
    .Forms =
        {
            {nullptr,
             "FILE.ctf [DISK[\\PATH]]",
             {"--text", "--html", "--pdf", "--columns", "--delimiter", "--replace", "--by-source",
              "--title"},
             "writes what the main window lists for the catalog, the disk DISK or its folder or "
             "archive PATH (disks for the catalog; folders, then files, by name otherwise) as a "
             "report: `--text` the text export (CR LF lines, 80-column frames, columns aligned "
             "with blanks, or TAB or comma delimited, `--replace` putting TEXT, at most 5 "
             "characters, in place of the delimiter inside cells), `--html` one self-contained "
             "page, `--pdf` the printed report's pages (A4 landscape, as the Report Generator's "
             "\"Save as PDF\" draws them; without a display the offscreen platform is used). "
             "`--columns` picks the list's columns by number (1 the first) in the order given; "
             "the title is the one the Report Generator proposes unless `--title` is given; "
             "`--by-source` is left aside with a note on stderr (it orders search results). The "
             "file is written "
             "beside its place first and replaces it only when complete"},
            {nullptr,
             "FILE.ctf",
             {"--layout", "--text", "--html", "--pdf"},
             "the custom report of a layout file saved by the Report Generator: the disks and "
             "folders it marks, with their files where it ticks them, sorted by source with "
             "catalog and disk headings, in the columns of the user list; a layout naming parts "
             "the catalog no longer has is applied as far as it goes, with a warning",
             true},
        },
    .Run = RunReport,
    .DashIsOption = true,
};

} // namespace quorvex::cli

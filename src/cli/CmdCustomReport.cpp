/*
 * Produces a custom report from one catalog and one layout file. The catalog is opened into the
 * workspace tree, and a layout over that tree is built, then loaded from the file, then asked for
 * the items it marks, in that order. Those items go to the shared report builder and writer,
 * together with the format and options read from the arguments.
 */
#include "CmdCustomReport.h"

#include "CliReport.h"
#include "CliSupport.h"

#include "catalog/CatalogErrors.h"
#include "platform/NativeNames.h"
#include "reports/ReportLayout.h"
#include "reports/ReportSource.h"
#include "workspace/Workspace.h"

#include <cstdio>
#include <string>

namespace quorvex::cli
{

int RunCustomReport(TCli& cli, const TArgs& args)
{
    TReportRequest request;
    // Returns 2 without a further message; the format and option readers are left to say what was
    // wrong.
    if (!ReadReportFormat(args, request) || !ReadReportOptions(args, request)) return 2;
    // Exactly one is required: no `--layout`, or two of them, is a usage error.
    if (args.Count("--layout") != 1) return UsageError(args.Verb(), "--layout needs one file");
    // More than one catalog is checked first, so it gets its own message before the bare usage
    // error for none.
    if (args.Positionals.size() > 1)
        return UsageError(args.Verb(), "a custom report takes one catalog");
    if (args.Positionals.empty()) return UsageError(args.Verb());
    const std::string& catalogFile = args.Positionals.front();
    const std::string layoutFile = *args.Last("--layout");
    // A custom report is always sorted by where its items are stored.
    request.BySource = true;

    // The returned node is not kept, because the layout reads the whole workspace tree the catalog
    // was opened into.
    if (!OpenOrReport(cli, catalogFile.c_str())) return 1;
    TReportLayout layout(cli.Workspace().Tree());
    std::vector<TItemRec*> items;
    try {
        layout.Build();
        const TLayoutLoadResult loaded = layout.LoadFromFile(NameFromNative(layoutFile));
        if (!loaded.Error.isEmpty()) {
            std::fprintf(stderr, "quorvex-cli: %s: %s\n", layoutFile.c_str(),
                         qPrintable(loaded.Error));
            return 1;
        }
        // An incomplete load is only a warning. The report is still produced, and newlines are
        // turned into spaces so the warning stays one stderr line.
        if (loaded.Incomplete)
            std::fprintf(stderr, "quorvex-cli: %s: %s\n", layoutFile.c_str(),
                         qPrintable(LayoutIncompleteText().replace('\n', ' ')));
        items = layout.ProduceItems();
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", catalogFile.c_str(), e.what());
        return 1;
    }
    const auto report =
        BuildReport(TReportSourceInfo::Custom(), ReportItemsOf(items), DefaultReportTitle(srCustom),
                    request, &cli.Workspace().Progress());
    // A null report ends with status 1; otherwise the writer's own result becomes the exit status.
    if (!report) return 1;
    return WriteReport(*report, request, &cli.Workspace().Progress());
}

} // namespace quorvex::cli

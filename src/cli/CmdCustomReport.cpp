#include "CmdCustomReport.h"

#include "CliReport.h"
#include "CliSupport.h"

#include "catalog/CatalogErrors.h"
#include "platform/NativeNames.h"
#include "reports/ReportLayout.h"
#include "reports/ReportSource.h"
#include "workspace/Workspace.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace quorvex::cli
{

namespace
{

int UsageError(const char* what = nullptr)
{
    if (what) std::fprintf(stderr, "quorvex-cli report: %s\n", what);
    std::fprintf(
        stderr, "usage: quorvex-cli report FILE.ctf --layout FILE.CRP --text|--html|--pdf OUT %s\n",
        ReportOptionsUsage);
    return 2;
}

} // namespace

bool NamesReportLayout(int argc, char** argv)
{
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], "--layout") == 0) return true;
    return false;
}

int RunCustomReport(TCli& cli, int argc, char** argv)
{
    std::string catalogFile;
    std::string layoutFile;
    TReportRequest request;
    bool formatGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (const int format = ParseReportFormat(argc, argv, i, request, formatGiven);
            format != 0) {
            if (format < 0) return UsageError();
            continue;
        }
        if (a == "--layout") {
            if (i + 1 >= argc || !layoutFile.empty()) return UsageError("--layout needs one file");
            layoutFile = argv[++i];
            continue;
        }
        const int taken = ParseReportOption(argc, argv, i, request);
        if (taken < 0) return UsageError();
        if (taken > 0) continue;
        if (a.size() > 1 && a[0] == '-') return UsageError(("unknown option " + a).c_str());
        if (!catalogFile.empty()) return UsageError("a custom report takes one catalog");
        catalogFile = a;
    }
    if (catalogFile.empty() || layoutFile.empty() || !formatGiven) return UsageError();
    // A custom report is always sorted by where its items are stored.
    request.BySource = true;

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
    if (!report) return 1;
    return WriteReport(*report, request, &cli.Workspace().Progress());
}

} // namespace quorvex::cli

// import-vesmodar and export-descriptions: a database of the older DOS cataloguer made into
// a catalog file, and a catalog's descriptions written back to the mounted medium.
#include "CliCommands.h"
#include "CliSupport.h"

#include "catalog/CatalogErrors.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "descexport/ExportCommand.h"
#include "platform/NativeNames.h"
#include "properties/ItemLookup.h"
#include "vesmodar/VesmodarImport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorvex::cli
{

namespace
{

constexpr char ImportUsage[] = "usage: quorvex-cli import-vesmodar BASE OUT.ctf\n";
constexpr char ExportUsage[] =
    "usage: quorvex-cli export-descriptions FILE.ctf DISK[\\PATH] --ion|--bbs|--diz "
    "[--subfolders] [--replace] [--max-chars N] [--max-lines N]\n";

bool Limit(const char* text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 1 || v > 9999) return false;
    value = int(v);
    return true;
}

} // namespace

int RunImportVesmodar(TCli& cli, int argc, char** argv)
{
    if (argc != 2) {
        std::fputs(ImportUsage, stderr);
        return 2;
    }
    TTreeNode* cat = ImportVesmodar(cli.Workspace(), argv[0]);
    if (!cat) return 1;
    if (!SaveCatalog(cat, TSaveTarget::SaveAs(argv[1]))) return 1;
    int files = 0, folders = 0, members = 0;
    for (const auto& disk : cat->Children()) {
        const auto* d = static_cast<const TDiskRec*>(disk->Data);
        files += d->TotalFiles;
        folders += d->TotalFolders;
        members += d->TotalArchiveMembers;
    }
    std::printf("catalog\t%s\tdisks=%d\tfiles=%d\tfolders=%d\tarchiveMembers=%d\n",
                cat->Text.c_str(), cat->Count(), files, folders, members);
    return 0;
}

int RunExportDescriptions(TCli& cli, int argc, char** argv)
{
    std::string file, path;
    TDescExportOptions options;
    options.KeepExisting = true;
    int formats = 0;
    for (int i = 0; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--ion")) {
            options.Format = TDescFormat::DescriptIon;
            ++formats;
        } else if (!std::strcmp(a, "--bbs")) {
            options.Format = TDescFormat::FilesBbs;
            ++formats;
        } else if (!std::strcmp(a, "--diz")) {
            options.Format = TDescFormat::FileIdDiz;
            ++formats;
        } else if (!std::strcmp(a, "--subfolders")) {
            options.Subfolders = true;
        } else if (!std::strcmp(a, "--replace")) {
            options.KeepExisting = false;
        } else if (!std::strcmp(a, "--max-chars") && i + 1 < argc &&
                   Limit(argv[i + 1], options.MaxChars)) {
            ++i;
        } else if (!std::strcmp(a, "--max-lines") && i + 1 < argc &&
                   Limit(argv[i + 1], options.MaxLines)) {
            ++i;
        } else if (a[0] != '-' && file.empty()) {
            file = a;
        } else if (a[0] != '-' && path.empty()) {
            path = a;
        } else {
            std::fputs(ExportUsage, stderr);
            return 2;
        }
    }
    if (file.empty() || path.empty() || formats != 1) {
        std::fputs(ExportUsage, stderr);
        return 2;
    }
    // The limits belong to the multi-line formats, as in the dialog.
    if (options.Format == TDescFormat::DescriptIon) options.MaxChars = options.MaxLines = 0;

    TTreeNode* cat = OpenOrReport(cli, file.c_str());
    if (!cat) return 1;
    TItemAt item;
    try {
        item = FindItemByPath(cat, path);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), e.what());
        return 1;
    }
    if (!item.Found() || !OwningDisk(item.Node)) {
        std::fprintf(stderr, "quorvex-cli: %s: no disk or folder \"%s\" in the catalog\n",
                     file.c_str(), path.c_str());
        return 1;
    }
    const std::optional<TDescExportTarget> target =
        PrepareDescriptionExport(cli.Workspace(), item.Node);
    if (!target) return 1;
    const TDescExportReport report = RunDescriptionExport(cli.Workspace(), *target, options);
    for (const std::string& f : report.Written)
        std::printf("written\t%s\n", f.c_str());
    for (const std::string& f : report.Unchanged)
        std::printf("unchanged\t%s\n", f.c_str());
    for (const std::string& f : report.Removed)
        std::printf("removed\t%s\n", f.c_str());
    for (const std::string& f : report.Failed)
        std::printf("failed\t%s\n", f.c_str());
    for (const TDescExportSkip& s : report.Skipped)
        std::printf("skipped\t%s\t%s\n", s.Path.c_str(), SkipReasonText(s.Reason));
    return report.Failed.empty() && report.Skipped.empty() ? 0 : 1;
}

} // namespace quorvex::cli

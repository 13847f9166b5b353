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
#include "catalog/ItemLookup.h"
#include "vesmodar/VesmodarImport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvex::cli
{

namespace
{

// Reads a base-10 number in the range 1 to 9999. Trailing characters such as "12x" fail, and so
// does empty text, because it parses as 0. For example, "9999" is accepted and "10000" is refused.
// On failure, value is left untouched.
bool Limit(const char* text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 1 || v > 9999) return false;
    value = int(v);
    return true;
}

// Expects two words: the database base name and the output file. The catalog is saved before
// anything is printed, so a failed save prints no summary line.
int RunImportVesmodar(TCli& cli, const TArgs& args)
{
    if (args.Positionals.size() != 2) return UsageError(args.Verb());
    TTreeNode* cat = ImportVesmodar(cli.Workspace(), args.Positionals[0]);
    if (!cat) return 1;
    if (!SaveCatalog(cat, TSaveTarget::SaveAs(args.Positionals[1]))) return 1;
    // The totals are summed over every disk of the new catalog; disks= is the catalog's child
    // count.
    int files = 0, folders = 0, members = 0;
    for (const auto& disk : cat->Children()) {
        const auto* d = AsDisk(disk->Data);
        files += d->TotalFiles;
        folders += d->TotalFolders;
        members += d->TotalArchiveMembers;
    }
    std::printf("catalog\t%s\tdisks=%d\tfiles=%d\tfolders=%d\tarchiveMembers=%d\n",
                cat->Text.c_str(), cat->Count(), files, folders, members);
    return 0;
}

// Expects the catalog file and DISK or DISK\PATH. Options are read before the catalog is opened,
// so option errors cost no loading.
int RunExportDescriptions(TCli& cli, const TArgs& args)
{
    if (args.Positionals.size() != 2) return UsageError(args.Verb());
    const std::string& file = args.Positionals[0];
    const std::string& path = args.Positionals[1];
    TDescExportOptions options;
    // Existing entries are kept unless `--replace` is given.
    options.KeepExisting = !args.Has("--replace");
    options.Subfolders = args.Has("--subfolders");
    int formats = 0;
    // Options are read in the order given. A bad `--max-chars` or `--max-lines` value returns a
    // usage error at once, before the format count is checked.
    for (const auto& [option, value] : args.Given) {
        if (option == "--ion") {
            options.Format = TDescFormat::DescriptIon;
            ++formats;
        } else if (option == "--bbs") {
            options.Format = TDescFormat::FilesBbs;
            ++formats;
        } else if (option == "--diz") {
            options.Format = TDescFormat::FileIdDiz;
            ++formats;
        } else if (option == "--max-chars" && !Limit(value.c_str(), options.MaxChars)) {
            return UsageError(args.Verb(), "--max-chars is 1..9999");
        } else if (option == "--max-lines" && !Limit(value.c_str(), options.MaxLines)) {
            return UsageError(args.Verb(), "--max-lines is 1..9999");
        }
    }
    // Exactly one format is required: none, or more than one, is a usage error.
    if (formats != 1) return UsageError(args.Verb(), "give one of --ion, --bbs and --diz");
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
    // The path must resolve and lie under a disk of the catalog; otherwise nothing is exported.
    if (!item.Found() || !OwningDisk(item.Node)) {
        std::fprintf(stderr, "quorvex-cli: %s: no disk or folder \"%s\" in the catalog\n",
                     file.c_str(), path.c_str());
        return 1;
    }
    // Returns no target when the medium cannot be prepared, and the command then ends with status
    // 1.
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
    // Unchanged and removed files count as success. Any failed or skipped entry makes the exit
    // status 1, after every line is printed.
    return report.Failed.empty() && report.Skipped.empty() ? 0 : 1;
}

} // namespace

// The `import-vesmodar` verb: one form, no options.
const TCliVerb ImportVesmodarVerb = {
    .Name = "import-vesmodar",
    .Summary = "make a catalog of a Vesmodar database (BASE.DSK, .FIL, .CMT, .FDS)",
    .Forms = {{nullptr,
               "BASE OUT.ctf",
               {},
               "reads the database of the older DOS cataloguer Vesmodar (BASE.DSK, BASE.FIL, "
               "BASE.CMT, BASE.FDS; BASE without extension, the extensions in either letter "
               "case) into a new catalog named by the database's title, saves it as OUT.ctf and "
               "prints `catalog`, its name and the counts of disks, files, folders and archive "
               "members. A missing .FIL keeps the disks (and says so), a missing .CMT or .FDS is "
               "passed over; a description or comment over 255 characters is passed over and the "
               "number of them is said; a damaged database is named on stderr and nothing is "
               "written"}},
    .Run = RunImportVesmodar,
};

// The `export-descriptions` verb. The three format options carry extra fields beside the others,
// and RunExportDescriptions requires exactly one of them.
const TCliVerb ExportDescriptionsVerb = {
    .Name = "export-descriptions",
    .Summary = "write the descriptions of a disk or folder to its medium as description files",
    .Options =
        {
            {"--ion", nullptr, "write DESCRIPT.ION files", 1, true},
            {"--bbs", nullptr, "write FILES.BBS files", 1, true},
            {"--diz", nullptr, "write FILE_ID.DIZ files", 1, true},
            {"--subfolders", nullptr, "every folder below too"},
            {"--replace", nullptr, "replace the entries already in the files"},
            {"--max-chars", "N", "FILES.BBS and FILE_ID.DIZ: at most N characters a line"},
            {"--max-lines", "N", "FILES.BBS and FILE_ID.DIZ: at most N lines a description"},
        },
    .Forms = {{nullptr,
               "FILE.ctf DISK[\\PATH]",
               {},
               "writes the descriptions the catalog holds for the disk DISK or its folder PATH "
               "(a file stands for its folder) to the mounted medium, as \"Export Descriptions to "
               "Media\" does: `--ion` DESCRIPT.ION, `--bbs` FILES.BBS, `--diz` FILE_ID.DIZ; "
               "`--subfolders` every folder below too; entries already in the files are kept "
               "unless `--replace`; `--max-chars` and `--max-lines` (1 to 9999) limit FILES.BBS "
               "and FILE_ID.DIZ texts. The medium is found as `get` finds it; a read-only medium "
               "is refused (\"Can't Write to Media\"). Lines of a file the program does not own "
               "(headers, comments, blank lines, entries for names the catalog lacks) stay as "
               "they were, byte for byte; new entries go at the end; a replaced file keeps its "
               "owner and permissions. Nothing is reached through a symbolic link. Prints "
               "`written`, `unchanged`, `removed` (an empty file left empty) or `failed` and the "
               "file, or `skipped`, the folder or file and why (a symbolic link, not a folder, "
               "not found, too large), one per line"}},
    .Run = RunExportDescriptions,
    .DashIsOption = true,
};

} // namespace quorvex::cli

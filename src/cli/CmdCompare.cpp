// compare and check: a catalogued disk or folder compared with a folder standing for its
// medium, and the files of a folder looked up in catalogs, as the program's compare windows do.
#include "CliCommands.h"
#include "CliSupport.h"

#include "base/DosDateTime.h"
#include "browser/CommandStates.h"
#include "catalog/CatalogErrors.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "compare/CheckFiles.h"
#include "compare/MediaCompare.h"
#include "platform/FileIo.h"
#include "platform/NativeNames.h"
#include "catalog/ItemLookup.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

// Gives an ISO date and time such as "2001-07-15 13:05:00" for a packed DOS stamp. Zero gives
// empty text before any decoding, and so does a stamp whose date or time part does not decode to a
// valid value, so such columns print blank.
std::string DateText(int32_t packed)
{
    if (!packed) return {};
    const QDate d = DosDate(uint32_t(packed));
    const QTime t = DosTime(uint32_t(packed));
    if (!d.isValid() || !t.isValid()) return {};
    return (d.toString(Qt::ISODate) + u' ' + t.toString(Qt::ISODate)).toStdString();
}

// The catalogued size and date of a row's item, then what was found (empty when nothing was).
void PrintRow(const char* kind, const std::string& where, const TCompareRow& row)
{
    // Index 0 holds the size and index 1 the date. Columns with nothing to show stay empty
    // strings, so every line still has six tab-separated fields.
    std::string catalogued[2], found[2];
    // A row without a catalogued item, such as a file found only in the folder, leaves the two
    // catalogued columns blank.
    if (row.Item) {
        catalogued[0] = std::to_string(CompareRowSize(row));
        catalogued[1] = DateText(CompareRowModified(row));
    }
    // A negative size marks that nothing was found for the row, so both found columns stay blank.
    // A found file of size 0 still prints 0.
    if (row.Size >= 0) {
        found[0] = std::to_string(row.Size);
        found[1] = DateText(row.Modified);
    }
    std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", kind, where.c_str(), catalogued[0].c_str(),
                catalogued[1].c_str(), found[0].c_str(), found[1].c_str());
}

// Unreadable folders go to stderr, so stdout carries only the tab-separated rows.
void ReportUnreadable(const TCompareResults& results)
{
    for (const std::string& folder : results.UnreadableFolders)
        std::fprintf(stderr, "quorvex-cli: %s: not readable, its files are in no list\n",
                     folder.c_str());
}

// Expects exactly three words: the catalog file, DISK or DISK\PATH, and the folder. The folder is
// checked before the catalog is opened, so a wrong folder fails without loading anything. Runtime
// failures return 1, and a wrong word count returns the usage error's status.
int RunCompare(TCli& cli, const TArgs& args)
{
    const std::vector<std::string>& words = args.Positionals;
    if (words.size() != 3) return UsageError(args.Verb());
    const char* file = words[0].c_str();
    const char* path = words[1].c_str();
    const std::string& dir = words[2];
    if (!IsFolderPath(dir)) {
        std::fprintf(stderr, "quorvex-cli: %s: no such folder\n", dir.c_str());
        return 1;
    }
    TTreeNode* cat = OpenOrReport(cli, file);
    if (!cat) return 1;
    TCompareResults results;
    try {
        // The path lookup and the comparison can both throw EInvalidCatalog; the catch reports it
        // against the catalog file name.
        const TItemAt at = FindItemByPath(cat, path);
        const TCompareTarget target = CompareTarget(TCurrentItem{at.Node, at.File});
        // An empty target means the path named nothing that can be compared, so nothing is read
        // from the folder.
        if (target.Empty()) {
            std::fprintf(stderr, "quorvex-cli: %s: no such disk or folder in the catalog\n", path);
            return 1;
        }
        CompareToMedia(target.Node, dir, results);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", file, e.what());
        return 1;
    }
    ReportUnreadable(results);
    // The words are matched to results.Lists by index, so their order must follow the lists'
    // order: list 0 prints as "new", and list 3 as "deleted".
    const char* kinds[] = {"new", "same", "changed", "deleted"};
    for (int list = 0; list < 4; ++list)
        for (const TCompareRow& row : results.Lists[size_t(list)])
            PrintRow(kinds[list], CompareRowPath(results, row), row);
    return 0;
}

// The first word is the folder, and every later word is a catalog, with at least one required. The
// disks of all the catalogs are gathered into one request, in the order the catalogs were named.
int RunCheck(TCli& cli, const TArgs& args)
{
    const std::vector<std::string>& words = args.Positionals;
    if (words.size() < 2) return UsageError(args.Verb());
    TCheckFilesRequest request;
    request.Folder = words[0];
    if (args.Has("--no-subfolders")) request.Subfolders = false;
    const std::vector<std::string> files(words.begin() + 1, words.end());
    const bool size = args.Has("--size"), date = args.Has("--date"), attr = args.Has("--attr");
    // Without a property named, the dialog's own: size and date.
    if (size || date || attr) {
        // Naming any one property makes exactly the named ones count. For example, `--date` alone
        // compares dates and not sizes.
        request.SameSize = size;
        request.SameDate = date;
        request.SameAttr = attr;
    }
    // The folder is checked before any catalog is opened. The message text comes from the shared
    // MissingFolderText, converted to the local encoding.
    if (!IsFolderPath(request.Folder)) {
        std::fprintf(stderr, "quorvex-cli: %s\n",
                     MissingFolderText(NameFromNative(request.Folder)).toLocal8Bit().constData());
        return 1;
    }
    for (const std::string& file : files) {
        TTreeNode* cat = OpenOrReport(cli, file.c_str());
        // One catalog that fails to open stops the whole command, even after earlier ones opened.
        if (!cat) return 1;
        for (int i = 0; i < cat->Count(); ++i)
            if (AsDisk(cat->Child(i)->Data)) request.Disks.push_back(cat->Child(i));
    }
    // Files mode fills three lists, printed below as not found ("new"), found and changed.
    TCompareResults results(TCompareMode::Files);
    try {
        CheckFilesAgainstCatalog(cli.Workspace().Progress(), request, results);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "quorvex-cli: %s\n", e.what());
        return 1;
    }
    ReportUnreadable(results);
    const char* kinds[] = {"new", "found", "changed"};
    for (int list = 0; list < 3; ++list)
        for (const TCompareRow& row : results.Lists[size_t(list)]) {
            std::string where = CompareRowPath(results, row);
            // The owning disk's name is joined to the path with no separator added. Rows without a
            // catalogued item, and items with no owning disk, keep the bare path.
            if (TTreeNode* disk = row.Item ? OwningDisk(row.Item->Node) : nullptr)
                where = disk->Text + where;
            PrintRow(kinds[list], where, row);
        }
    return 0;
}

} // namespace

// The `compare` verb takes no options and one form; RunCompare does the work.
const TCliVerb CompareVerb = {
    .Name = "compare",
    .Summary = "new, same, changed and deleted files of a disk or folder against DIR",
    .Forms = {{nullptr,
               "FILE.ctf DISK[\\PATH] DIR",
               {},
               "compares the disk DISK, or its folder PATH, with the folder DIR standing for it "
               "on the medium, as \"Compare to Media\" does, and prints its new, same, changed "
               "and deleted files (below); the catalog is not changed"}},
    .Run = RunCompare,
};

// The `check` verb. Its three property flags feed the request as RunCheck describes, and
// `--no-subfolders` clears the request's Subfolders.
const TCliVerb CheckVerb = {
    .Name = "check",
    .Summary = "which files of DIR the catalogs already hold",
    .Options =
        {
            {"--no-subfolders", nullptr, "only the files of DIR itself"},
            {"--size", nullptr, "compare sizes (without any of the three: size and date)"},
            {"--date", nullptr, "compare dates"},
            {"--attr", nullptr, "compare attributes"},
        },
    .Forms = {{nullptr,
               "DIR FILE.ctf...",
               {},
               "looks every file of DIR (and of its sub-folders unless `--no-subfolders`) up by "
               "name in every disk of the catalogs, as \"Compare Files to Catalog\" does, and "
               "prints the files not found, found, and found with another size, date or "
               "attributes (below)"}},
    .Run = RunCheck,
    .DashIsOption = true,
};

} // namespace quorvex::cli

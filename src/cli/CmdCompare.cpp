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
#include <cstring>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

constexpr char CompareUsage[] = "usage: quorvex-cli compare FILE.ctf DISK[\\PATH] DIR\n";
constexpr char CheckUsage[] =
    "usage: quorvex-cli check DIR FILE.ctf... [--no-subfolders] [--size] [--date] [--attr]\n";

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
    std::string catalogued[2], found[2];
    if (row.Item) {
        catalogued[0] = std::to_string(CompareRowSize(row));
        catalogued[1] = DateText(CompareRowModified(row));
    }
    if (row.Size >= 0) {
        found[0] = std::to_string(row.Size);
        found[1] = DateText(row.Modified);
    }
    std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", kind, where.c_str(), catalogued[0].c_str(),
                catalogued[1].c_str(), found[0].c_str(), found[1].c_str());
}

void ReportUnreadable(const TCompareResults& results)
{
    for (const std::string& folder : results.UnreadableFolders)
        std::fprintf(stderr, "quorvex-cli: %s: not readable, its files are in no list\n",
                     folder.c_str());
}

} // namespace

int RunCompare(TCli& cli, int argc, char** argv)
{
    if (argc != 3) {
        std::fputs(CompareUsage, stderr);
        return 2;
    }
    const std::string dir = argv[2];
    if (!IsFolderPath(dir)) {
        std::fprintf(stderr, "quorvex-cli: %s: no such folder\n", dir.c_str());
        return 1;
    }
    TTreeNode* cat = OpenOrReport(cli, argv[0]);
    if (!cat) return 1;
    TCompareResults results;
    try {
        const TItemAt at = FindItemByPath(cat, argv[1]);
        const TCompareTarget target = CompareTarget(TCurrentItem{at.Node, at.File});
        if (target.Empty()) {
            std::fprintf(stderr, "quorvex-cli: %s: no such disk or folder in the catalog\n",
                         argv[1]);
            return 1;
        }
        CompareToMedia(target.Node, dir, results);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    ReportUnreadable(results);
    const char* kinds[] = {"new", "same", "changed", "deleted"};
    for (int list = 0; list < 4; ++list)
        for (const TCompareRow& row : results.Lists[size_t(list)])
            PrintRow(kinds[list], CompareRowPath(results, row), row);
    return 0;
}

int RunCheck(TCli& cli, int argc, char** argv)
{
    TCheckFilesRequest request;
    std::vector<const char*> files;
    bool size = false, date = false, attr = false;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--no-subfolders"))
            request.Subfolders = false;
        else if (!std::strcmp(argv[i], "--size"))
            size = true;
        else if (!std::strcmp(argv[i], "--date"))
            date = true;
        else if (!std::strcmp(argv[i], "--attr"))
            attr = true;
        else if (argv[i][0] == '-') {
            std::fputs(CheckUsage, stderr);
            return 2;
        } else if (request.Folder.empty())
            request.Folder = argv[i];
        else
            files.push_back(argv[i]);
    }
    if (request.Folder.empty() || files.empty()) {
        std::fputs(CheckUsage, stderr);
        return 2;
    }
    // Without a property named, the dialog's own: size and date.
    if (size || date || attr) {
        request.SameSize = size;
        request.SameDate = date;
        request.SameAttr = attr;
    }
    if (!IsFolderPath(request.Folder)) {
        std::fprintf(stderr, "quorvex-cli: %s\n",
                     MissingFolderText(NameFromNative(request.Folder)).toLocal8Bit().constData());
        return 1;
    }
    for (const char* file : files) {
        TTreeNode* cat = OpenOrReport(cli, file);
        if (!cat) return 1;
        for (int i = 0; i < cat->Count(); ++i)
            if (AsDisk(cat->Child(i)->Data)) request.Disks.push_back(cat->Child(i));
    }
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
            if (TTreeNode* disk = row.Item ? OwningDisk(row.Item->Node) : nullptr)
                where = disk->Text + where;
            PrintRow(kinds[list], where, row);
        }
    return 0;
}

} // namespace quorvex::cli

// describe and props: an item's description set as the description editors store it, and the
// fields of its properties pages.
#include "CliCommands.h"
#include "CliSupport.h"

#include "catalog/CatalogDump.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "categories/Categories.h"
#include "properties/DescriptionEdit.h"
#include "catalog/ItemLookup.h"
#include "properties/PropertiesPages.h"

#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

// The item named on the command line; a message and null when it is not there.
TItemAt FindOrReport(TTreeNode* cat, const char* file, const char* path)
{
    // FindItemByPath throws EInvalidCatalog on a damaged catalog; that case is reported with the
    // exception's text instead of the not-found message.
    try {
        const TItemAt item = FindItemByPath(cat, path);
        // The item is returned either way, so the caller's Found() check decides whether to go on.
        if (!item.Found())
            std::fprintf(stderr, "quorvex-cli: %s: no item \"%s\" in the catalog\n", file, path);
        return item;
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", file, e.what());
    }
    // Reached only after the catch; the default TItemAt is what callers treat as not found.
    return {};
}

// One `CAPTION<TAB>VALUE` line per field; DumpEscaped writes the value's control characters as the
// dump verb does, so a multi-line value stays on one line.
void Print(const QString& caption, const QString& value)
{
    std::printf("%s\t%s\n", caption.toStdString().c_str(),
                DumpEscaped(value.toStdString()).c_str());
}

void PrintRows(const QString& title, const std::vector<TPropertyRow>& rows)
{
    // The page line comes before that page's field lines, so a reader can group the lines that
    // follow under it.
    std::printf("page\t%s\n", title.toStdString().c_str());
    for (const TPropertyRow& row : rows)
        Print(row.Caption, row.Value);
}

// Prints nothing when node has no owning catalog record. An empty category name prints as
// "(none)", and the flag names are joined with ", ", so flags A and B give "A, B" and no flags
// give an empty value.
void PrintCategory(TTreeNode* node, uint8_t categoryByte)
{
    const TCatalogRec* cat = OwningCatalogRec(node);
    if (!cat) return;
    const std::string name = CategoryName(*cat, categoryByte);
    Print("Category:", QString::fromStdString(name.empty() ? "(none)" : name));
    std::string flags;
    for (const std::string& flag : FlagNamesOf(*cat, categoryByte))
        flags += (flags.empty() ? "" : ", ") + flag;
    Print("Flags:", QString::fromStdString(flags));
}

void PrintPages(TTreeNode* node, TFileRec* file)
{
    // PagesFor chooses which pages the item has and in what order; each case prints one page.
    for (const TPropertiesPage page : PagesFor(node, file)) {
        switch (page) {
        case TPropertiesPage::File: {
            const TItemPage p = FilePage(file, nullptr);
            PrintRows(p.Title, p.Rows());
            // The File and Folder pages end with the category and flags stored under the page's
            // category byte.
            PrintCategory(node, p.CategoryByte);
            break;
        }
        case TPropertiesPage::Folder: {
            const TItemPage p = FolderPage(node);
            PrintRows(p.Title, p.Rows());
            PrintCategory(node, p.CategoryByte);
            break;
        }
        case TPropertiesPage::Disk: {
            TTreeNode* disk = OwningDisk(node);
            // Both disk pages read the disk that owns node. The advanced information is printed
            // after the Disk info rows, so a disk's output ends with it.
            PrintRows("Disk info", DiskPage(disk).Rows());
            const TAdvancedDiskInfo advanced =
                AdvancedDiskInfo(*AsDisk(disk->Data), QString::fromStdString(disk->Text), disk);
            PrintRows("Advanced Disk Info", advanced.Rows());
            break;
        }
        case TPropertiesPage::Catalog:
            // The Catalog page has no category lines.
            PrintRows("Catalog info", CatalogPage(node).Rows());
            break;
        }
    }
}

int RunDescribe(TCli& cli, const TArgs& args)
{
    const std::vector<std::string>& words = args.Positionals;
    // describe needs exactly three words: the catalog file, the item path and the text, which may
    // be empty to clear the description.
    if (words.size() != 3) return UsageError(args.Verb());
    const char* file = words[0].c_str();
    TTreeNode* cat = OpenOrReport(cli, file);
    if (!cat) return 1;
    const TItemAt item = FindOrReport(cat, file, words[1].c_str());
    if (!item.Found()) return 1;
    // StoreDescription reports whether the stored description differs. The file is saved only
    // then, so an unchanged description leaves the catalog file untouched. A failed save exits
    // with 1 and prints nothing.
    const bool changed = StoreDescription(item.Node, item.File, words[2]);
    if (changed && !SaveCatalog(cat)) return 1;
    // The description is read back from the record, so the output shows it as stored (trimmed and
    // cut), not as typed. A missing field prints as empty.
    const TText* stored = DescriptionField(ItemRecord(item.Node, item.File));
    std::printf("%s\t%s\n", changed ? "changed" : "unchanged",
                DumpEscaped(stored ? stored->View() : std::string_view()).c_str());
    return 0;
}

int RunProps(TCli& cli, const TArgs& args)
{
    const std::vector<std::string>& words = args.Positionals;
    // props takes one or two words; without a path, the empty path names the catalog itself.
    if (words.empty() || words.size() > 2) return UsageError(args.Verb());
    const char* file = words[0].c_str();
    TTreeNode* cat = OpenOrReport(cli, file);
    if (!cat) return 1;
    const TItemAt item = FindOrReport(cat, file, words.size() == 2 ? words[1].c_str() : "");
    if (!item.Found()) return 1;
    // PrintPages can throw partway through. Lines already printed stay on stdout, and the status
    // is still 1.
    try {
        PrintPages(item.Node, item.File);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", file, e.what());
        return 1;
    }
    return 0;
}

} // namespace

const TCliVerb DescribeVerb = {
    .Name = "describe",
    .Summary = "set (or with an empty TEXT clear) the description of a disk, folder or file",
    .Forms = {{nullptr,
               "FILE.ctf DISK[\\PATH] TEXT",
               {},
               "sets the description of the disk DISK, or of the folder, archive or file PATH on "
               "it (an empty DISK: the catalog's own), the way the description editors store it "
               "(each line trimmed, cut to 4096 bytes, the folder's described-files mark worked "
               "out again); an empty TEXT clears it. Saves the catalog when the description "
               "changed and prints `changed` or `unchanged` and the description as stored"}},
    .Run = RunDescribe,
};

const TCliVerb PropsVerb = {
    .Name = "props",
    .Summary = "the fields of the properties pages of the catalog, a disk, folder or file",
    .Forms = {{nullptr,
               "FILE.ctf [DISK[\\PATH]]",
               {},
               "prints the fields of the properties pages of the item (without DISK the "
               "catalog): a `page` line with the page's title, then one `CAPTION<TAB>VALUE` line "
               "per field, control characters as in `dump`; a disk's pages end with its advanced "
               "information"}},
    .Run = RunProps,
};

} // namespace quorvex::cli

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
#include "properties/ItemLookup.h"
#include "properties/PropertiesPages.h"

#include <cstdio>
#include <string>

namespace quorvex::cli
{

namespace
{

// The item named on the command line; a message and null when it is not there.
TItemAt FindOrReport(TTreeNode* cat, const char* file, const char* path)
{
    try {
        const TItemAt item = FindItemByPath(cat, path);
        if (!item.Found())
            std::fprintf(stderr, "quorvex-cli: %s: no item \"%s\" in the catalog\n", file, path);
        return item;
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", file, e.what());
    }
    return {};
}

void Print(const QString& caption, const QString& value)
{
    std::printf("%s\t%s\n", caption.toStdString().c_str(),
                DumpEscaped(value.toStdString()).c_str());
}

void PrintRows(const QString& title, const std::vector<TPropertyRow>& rows)
{
    std::printf("page\t%s\n", title.toStdString().c_str());
    for (const TPropertyRow& row : rows)
        Print(row.Caption, row.Value);
}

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
    for (const TPropertiesPage page : PagesFor(node, file)) {
        switch (page) {
        case TPropertiesPage::File: {
            const TItemPage p = FilePage(file, nullptr);
            PrintRows(p.Title, p.Rows());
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
            PrintRows("Disk info", DiskPage(disk).Rows());
            const TAdvancedDiskInfo advanced = AdvancedDiskInfo(
                *static_cast<TDiskRec*>(disk->Data), QString::fromStdString(disk->Text), disk);
            PrintRows("Advanced Disk Info", advanced.Rows());
            break;
        }
        case TPropertiesPage::Catalog:
            PrintRows("Catalog info", CatalogPage(node).Rows());
            break;
        }
    }
}

} // namespace

int RunDescribe(TCli& cli, int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvex-cli describe FILE.ctf DISK[\\PATH] TEXT\n");
        return 2;
    }
    TTreeNode* cat = OpenOrReport(cli, argv[0]);
    if (!cat) return 1;
    const TItemAt item = FindOrReport(cat, argv[0], argv[1]);
    if (!item.Found()) return 1;
    const bool changed = StoreDescription(item.Node, item.File, argv[2]);
    if (changed && !SaveCatalog(cat)) return 1;
    const TText* stored = DescriptionField(ItemRecord(item.Node, item.File));
    std::printf("%s\t%s\n", changed ? "changed" : "unchanged",
                DumpEscaped(stored ? stored->View() : std::string_view()).c_str());
    return 0;
}

int RunProps(TCli& cli, int argc, char** argv)
{
    if (argc < 1 || argc > 2) {
        std::fprintf(stderr, "usage: quorvex-cli props FILE.ctf [DISK[\\PATH]]\n");
        return 2;
    }
    TTreeNode* cat = OpenOrReport(cli, argv[0]);
    if (!cat) return 1;
    const TItemAt item = FindOrReport(cat, argv[0], argc == 2 ? argv[1] : "");
    if (!item.Found()) return 1;
    try {
        PrintPages(item.Node, item.File);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

} // namespace quorvex::cli

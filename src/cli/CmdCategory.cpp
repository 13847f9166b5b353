// set-category: the category and flags of files and folders, stored as the "Set Categories
// and Flags" dialog stores them, and the catalog saved.
#include "CliCommands.h"
#include "CliSupport.h"

#include "catalog/CatalogErrors.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "categories/Categories.h"
#include "categories/CategoryAssignment.h"
#include "properties/ItemLookup.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

constexpr char Usage[] = "usage: quorvex-cli set-category FILE.ctf DISK\\PATH... "
                         "[--category NAME|--none] [--flag NAME=on|off]...\n";

int UsageError(const char* complaint = nullptr)
{
    if (complaint) std::fprintf(stderr, "quorvex-cli: %s\n", complaint);
    std::fputs(Usage, stderr);
    return 2;
}

// The file or folder at DISK\PATH; null when there is none (a disk carries no category).
TItemRec* FindItem(TTreeNode* cat, const std::string& path)
{
    const TItemAt item = FindItemByPath(cat, path);
    if (item.File) return item.File;
    return item.Node && ItemIs(item.Node->Data, ikFolder) ? item.Node->Data : nullptr;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : "|") + name;
    return text;
}

} // namespace

int RunSetCategory(TCli& cli, int argc, char** argv)
{
    if (argc < 1) return UsageError();
    const char* file = argv[0];
    std::vector<std::string> paths;
    TCategoryChoice choice;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--category" || arg == "--none") {
            if (choice.Category != TCategoryChoice::Keep)
                return UsageError("give one of --category and --none");
            if (arg == "--none") {
                choice.Category = TCategoryChoice::Clear;
                continue;
            }
            if (i + 1 >= argc || !*argv[i + 1]) return UsageError("--category needs a name");
            choice.Category = TCategoryChoice::Set;
            choice.CategoryName = argv[++i];
        } else if (arg == "--flag") {
            const std::string value = i + 1 < argc ? argv[++i] : "";
            const size_t eq = value.rfind('=');
            const std::string state = eq == std::string::npos ? "" : value.substr(eq + 1);
            if (eq == 0 || (state != "on" && state != "off"))
                return UsageError("--flag needs NAME=on or NAME=off");
            choice.Flags.emplace_back(value.substr(0, eq), state == "on");
        } else if (arg.rfind("--", 0) == 0) {
            return UsageError(("unknown option " + arg).c_str());
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return UsageError("no item given");
    if (choice.Category == TCategoryChoice::Keep && choice.Flags.empty())
        return UsageError("nothing to change: give --category, --none or --flag");

    TTreeNode* cat = OpenOrReport(cli, file);
    if (!cat) return 1;
    const auto& catalog = *static_cast<const TCatalogRec*>(cat->Data);
    if (choice.Category == TCategoryChoice::Set &&
        FindCategory(catalog, choice.CategoryName) == 0) {
        std::fprintf(stderr, "quorvex-cli: %s: no category named \"%s\" in the catalog\n", file,
                     choice.CategoryName.c_str());
        return 1;
    }
    for (const auto& [name, on] : choice.Flags)
        if (FindFlagBits(catalog, name) == 0) {
            std::fprintf(stderr, "quorvex-cli: %s: no flag named \"%s\" in the catalog\n", file,
                         name.c_str());
            return 1;
        }

    std::vector<TItemRec*> items;
    try {
        for (const std::string& path : paths) {
            TItemRec* item = FindItem(cat, path);
            if (!item) {
                std::fprintf(stderr, "quorvex-cli: %s: no file or folder %s in the catalog\n", file,
                             path.c_str());
                return 1;
            }
            items.push_back(item);
        }
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", file, e.what());
        return 1;
    }
    if (AssignCategories(items, choice) > 0 && !SaveCatalog(cat)) return 1;
    for (size_t i = 0; i < items.size(); ++i) {
        const uint8_t byte = ItemIs(items[i], ikFile)
                                 ? static_cast<TFileRec*>(items[i])->CategoryByte
                                 : static_cast<TFolderRec*>(items[i])->CategoryByte;
        std::printf("item\t%s\tcategory=%s\tflags=%s\n", paths[i].c_str(),
                    CategoryName(catalog, byte).c_str(),
                    Joined(FlagNamesOf(catalog, byte)).c_str());
    }
    return 0;
}

} // namespace quorvex::cli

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
#include "catalog/ItemLookup.h"

#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

// The file or folder at DISK\PATH; null when there is none (a disk carries no category).
TItemRec* FindItem(TTreeNode* cat, const std::string& path)
{
    // A file match wins; a node counts only when it is a folder, so a path that ends at a disk
    // yields null.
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

int RunSetCategory(TCli& cli, const TArgs& args)
{
    const TCliVerb& verb = args.Verb();
    if (args.Positionals.empty()) return UsageError(verb);
    const char* file = args.Positionals.front().c_str();
    const std::vector<std::string> paths(args.Positionals.begin() + 1, args.Positionals.end());
    TCategoryChoice choice;
    // Options are read in the order given. --category and --none share one slot, so any second use
    // of either, even the same option twice, is an error.
    for (const auto& [option, value] : args.Given) {
        if (option == "--category" || option == "--none") {
            if (choice.Category != TCategoryChoice::Keep)
                return UsageError(verb, "give one of --category and --none");
            if (option == "--none") {
                choice.Category = TCategoryChoice::Clear;
                continue;
            }
            if (value.empty()) return UsageError(verb, "--category needs a name");
            choice.Category = TCategoryChoice::Set;
            choice.CategoryName = value;
        } else if (option == "--flag") {
            // The last "=" splits the name from the state, so "A=B=on" names the flag "A=B"; no
            // "=" leaves the state empty and "=on" leaves the name empty, and both are rejected.
            const size_t eq = value.rfind('=');
            const std::string state = eq == std::string::npos ? "" : value.substr(eq + 1);
            if (eq == 0 || (state != "on" && state != "off"))
                return UsageError(verb, "--flag needs NAME=on or NAME=off");
            choice.Flags.emplace_back(value.substr(0, eq), state == "on");
        }
    }
    // Option mistakes are reported before a missing item, and all of them before the catalog is
    // opened.
    if (paths.empty()) return UsageError(verb, "no item given");
    if (choice.Category == TCategoryChoice::Keep && choice.Flags.empty())
        return UsageError(verb, "nothing to change: give --category, --none or --flag");

    TTreeNode* cat = OpenOrReport(cli, file);
    if (!cat) return 1;
    const auto& catalog = *AsCatalog(cat->Data);
    // Category and flag names are all checked before any item is looked up or changed, so a bad
    // name leaves the catalog untouched.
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

    // Every path is resolved before anything is assigned, so one missing item stops the command
    // with nothing changed.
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
    // The catalog is saved only when the assignment reports at least one change; a failed save
    // exits with 1 without printing the item lines.
    if (AssignCategories(items, choice) > 0 && !SaveCatalog(cat)) return 1;
    for (size_t i = 0; i < items.size(); ++i) {
        // The state printed is read back from the stored byte, so it shows the result even for
        // items that were already as asked; items and paths share their indexes.
        const uint8_t byte = ItemIs(items[i], ikFile) ? AsFile(items[i])->CategoryByte
                                                      : AsFolder(items[i])->CategoryByte;
        std::printf("item\t%s\tcategory=%s\tflags=%s\n", paths[i].c_str(),
                    CategoryName(catalog, byte).c_str(),
                    Joined(FlagNamesOf(catalog, byte)).c_str());
    }
    return 0;
}

} // namespace

// --category and --none share group 1 and show as alternatives; --flag has group 0 and is
// repeatable, which gives "[--flag NAME=on|off]..." in the usage.
const TCliVerb SetCategoryVerb = {
    .Name = "set-category",
    .Summary = "set the category and flags of files and folders",
    .Options =
        {
            {"--category", "NAME", "give the items the catalog's category of that name", 1},
            {"--none", nullptr, "clear the items' category", 1},
            {"--flag", "NAME=on|off", "set or clear the named flag", 0, false, true},
        },
    .Forms = {{nullptr,
               "FILE.ctf DISK\\PATH...",
               {},
               "sets the category (`--category`, the catalog's category of that name, letter "
               "case aside) or clears it (`--none`) and sets or clears the named flags of the "
               "files and folders DISK\\PATH, as the \"Set Categories and Flags\" dialog does; "
               "what is not given stays as it is. Saves the catalog when anything changed and "
               "prints one line per item (below)"}},
    .Run = RunSetCategory,
};

} // namespace quorvex::cli

#include "CliCommands.h"
#include "CliSupport.h"

#include "catalog/CatalogDump.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <string>

namespace quorvex::cli
{

namespace
{

int RunNew(TCli& cli, const TArgs& args)
{
    if (args.Positionals.size() != 1) return UsageError(args.Verb());
    const std::string& file = args.Positionals.front();
    const bool force = args.Has("--force");
    std::string name = args.Last("--name").value_or(std::string());
    // An empty catalog in place of a full one would lose every disk in it.
    if (!force && PathExists(file)) {
        std::fprintf(stderr, "quorvex-cli: %s already exists; --force replaces it\n", file.c_str());
        return 1;
    }
    if (name.empty()) name = CatalogNameOf(file);
    TCatalogTree& tree = cli.Tree();
    auto* cat = new TCatalogRec;
    TTreeNode* node = tree.AddChild(nullptr, name, cat);
    cat->Node = node;
    // Written as every save writes: through a temporary file of its own, the old file kept as
    // the backup when the settings ask for one.
    TSaveOptions options;
    options.CreateBackup = cli.Workspace().BrowserOptions().CreateBakCheck;
    return SaveCatalog(node, TSaveTarget::SaveAs(file), options) ? 0 : 1;
}

int RunDump(TCli& cli, const TArgs& args)
{
    if (args.Positionals.size() != 1) return UsageError(args.Verb());
    const char* file = args.Positionals.front().c_str();
    // A damaged file list is reported on stderr and the dump goes on.
    try {
        TTreeNode* node = ReadCatalogFile(cli.Tree(), file);
        const std::string text = DumpCatalog(node);
        std::fwrite(text.data(), 1, text.size(), stdout);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", file, e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Can't load catalog file %s: %s\n", file, e.what());
        return 1;
    }
    return 0;
}

} // namespace

const TCliVerb NewVerb = {
    .Name = "new",
    .Summary = "write an empty catalog; --force replaces an existing one",
    .Options = {{"--name", "NAME", "the catalog's name (default: the file's base name)"},
                {"--force", nullptr, "replace a file that is already there"}},
    .Forms = {{nullptr,
               "FILE.ctf",
               {},
               "writes an empty catalog named NAME (default: the file's base name); an existing "
               "file is kept unless --force is given"}},
    .Run = RunNew,
    .DashIsOption = true,
};

const TCliVerb DumpVerb = {
    .Name = "dump",
    .Summary = "print every item of a catalog, tab-separated",
    .Forms = {{nullptr,
               "FILE.ctf",
               {},
               "prints the whole catalog, one item per line, tab-separated (below)"}},
    .Run = RunDump,
};

} // namespace quorvex::cli

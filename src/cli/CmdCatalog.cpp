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
#include <cstring>
#include <string>

namespace quorvex::cli
{

int RunNew(TCli& cli, int argc, char** argv)
{
    constexpr char Usage[] = "usage: quorvex-cli new FILE.ctf [--name NAME] [--force]\n";
    std::string file;
    std::string name;
    bool force = false;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--name") && i + 1 < argc)
            name = argv[++i];
        else if (!std::strcmp(argv[i], "--force"))
            force = true;
        else if (file.empty() && argv[i][0] != '-')
            file = argv[i];
        else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (file.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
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

int RunDump(TCli& cli, int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: quorvex-cli dump FILE.ctf\n");
        return 2;
    }
    // A damaged file list is reported on stderr and the dump goes on.
    try {
        TTreeNode* node = ReadCatalogFile(cli.Tree(), argv[0]);
        const std::string text = DumpCatalog(node);
        std::fwrite(text.data(), 1, text.size(), stdout);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Can't load catalog file %s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

} // namespace quorvex::cli

// duplicates: the search window's duplicates search from the command line.
#include "CliCommands.h"
#include "CliSupport.h"
#include "FoundItems.h"

#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "search/DuplicatesWorker.h"
#include "search/FoundList.h"
#include "search/SearchHost.h"
#include "search/SearchValidation.h"

#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

const char* const Usage =
    "usage: quorvex-cli duplicates FILE.ctf... [--name] [--size] [--date] [--attr]\n"
    "         [--files|--folders|--disks] [--no-archives] [--mask TEXT]\n"
    "Without --name, --size, --date or --attr: the same name and size.\n";

int UsageError(const char* what = nullptr)
{
    if (what) std::fprintf(stderr, "quorvex-cli duplicates: %s\n", what);
    std::fputs(Usage, stderr);
    return 2;
}

} // namespace

int RunDuplicates(TCli& cli, int argc, char** argv)
{
    std::vector<std::string> files;
    TSearchCriteria criteria;
    TDuplicateCriteria same{false, false, false, false};
    bool boxGiven = false, kindGiven = false;
    bool kinds[3] = {false, false, false};
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--name" || a == "--size" || a == "--date" || a == "--attr") {
            boxGiven = true;
            (a == "--name"   ? same.Name
             : a == "--size" ? same.Size
             : a == "--date" ? same.DateTime
                             : same.Attributes) = true;
        } else if (a == "--files" || a == "--folders" || a == "--disks") {
            kindGiven = true;
            kinds[a == "--files" ? 0 : a == "--folders" ? 1 : 2] = true;
        } else if (a == "--no-archives") {
            criteria.SearchForCompressed = true;
        } else if (a == "--mask") {
            if (i + 1 >= argc) return UsageError("--mask needs a text");
            criteria.ByName = true;
            criteria.NameMode = nmMask;
            criteria.NameText = QString::fromUtf8(argv[++i]);
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError(("unknown option " + a).c_str());
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return UsageError();
    if (!boxGiven) same = TDuplicateCriteria{};
    if (kindGiven) {
        criteria.SearchForFiles = kinds[0];
        criteria.SearchForFolders = kinds[1];
        criteria.SearchForDisks = kinds[2];
    }
    NormalizeNamePage(criteria);

    TCatalogTree& tree = cli.Tree();
    for (const std::string& file : files)
        if (!OpenOrReport(cli, file.c_str())) return 1;

    TFoundList found(cli.Workspace().ResultLists(), DupSlot);
    TDirectSearchHost host;
    TDuplicatesWorker worker(tree, found, host, criteria, same, false);
    const TSearchOutcome outcome = RunDuplicatesHere(worker);
    if (outcome.NoCriteria) {
        std::fprintf(stderr, "%s\n", NoDuplicateCriteriaMessage().Text.toUtf8().constData());
        return 2;
    }
    if (!outcome.Error.empty()) {
        std::fprintf(stderr, "%s\n", outcome.Error.c_str());
        return 1;
    }
    const std::vector<int>& groups = worker.Groups();
    for (int i = 0; i < found.Count(); ++i)
        if (TItemRec* item = found.Item(i))
            std::printf("%d\t%s\n", size_t(i) < groups.size() ? groups[size_t(i)] : 0,
                        FoundItemLine(item).c_str());
    if (found.Count() == 0) std::fprintf(stderr, "No duplicates were found.\n");
    return 0;
}

} // namespace quorvex::cli

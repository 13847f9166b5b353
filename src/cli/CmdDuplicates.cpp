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

// Builds search criteria and duplicate rules from the options, opens every catalog into the
// workspace tree, and runs the duplicates worker over that tree. It then prints each found item
// with its group number.
int RunDuplicates(TCli& cli, const TArgs& args)
{
    const std::vector<std::string>& files = args.Positionals;
    TSearchCriteria criteria;
    // All four start false, so only the properties named turn on. If none is named, they are
    // replaced below by the type's defaults.
    TDuplicateCriteria same{false, false, false, false};
    bool boxGiven = false, kindGiven = false;
    bool kinds[3] = {false, false, false};
    for (const auto& [a, value] : args.Given) {
        if (a == "--name" || a == "--size" || a == "--date" || a == "--attr") {
            boxGiven = true;
            (a == "--name"   ? same.Name
             : a == "--size" ? same.Size
             : a == "--date" ? same.DateTime
                             : same.Attributes) = true;
        } else if (a == "--files" || a == "--folders" || a == "--disks") {
            kindGiven = true;
            // Index 0 stands for files, 1 for folders and 2 for disks, matching the three
            // assignments below.
            kinds[a == "--files" ? 0 : a == "--folders" ? 1 : 2] = true;
        } else if (a == "--no-archives") {
            criteria.SearchForCompressed = true;
        } else if (a == "--mask") {
            // Turns on name matching in mask mode. A later `--mask` replaces the text of an
            // earlier one.
            criteria.ByName = true;
            criteria.NameMode = nmMask;
            criteria.NameText = QString::fromUtf8(value);
        }
    }
    // Checked after the options are read; with no catalog named, only the usage error is given.
    if (files.empty()) return UsageError(args.Verb());
    if (!boxGiven) same = TDuplicateCriteria{};
    // If no kind is given, the criteria keep their own kind settings. If any is given, only the
    // given kinds are searched; for example, `--folders` alone searches folders only.
    if (kindGiven) {
        criteria.SearchForFiles = kinds[0];
        criteria.SearchForFolders = kinds[1];
        criteria.SearchForDisks = kinds[2];
    }
    NormalizeNamePage(criteria);

    TCatalogTree& tree = cli.Tree();
    // Every catalog is opened before searching, and the first one that fails stops the command
    // with status 1.
    for (const std::string& file : files)
        if (!OpenOrReport(cli, file.c_str())) return 1;

    TFoundList found(cli.Workspace().ResultLists(), DupSlot);
    TDirectSearchHost host;
    TDuplicatesWorker worker(tree, found, host, criteria, same, false);
    const TSearchOutcome outcome = RunDuplicatesHere(worker);
    // Having nothing to compare is treated like a usage error, with status 2.
    if (outcome.NoCriteria) {
        std::fprintf(stderr, "%s\n", NoDuplicateCriteriaMessage().Text.toUtf8().constData());
        return 2;
    }
    if (!outcome.Error.empty()) {
        std::fprintf(stderr, "%s\n", outcome.Error.c_str());
        return 1;
    }
    // Group numbers run parallel to the found list. Skipping a null item does not shift that
    // pairing, and an index past the end of the groups prints 0.
    const std::vector<int>& groups = worker.Groups();
    for (int i = 0; i < found.Count(); ++i)
        if (TItemRec* item = found.Item(i))
            std::printf("%d\t%s\n", size_t(i) < groups.size() ? groups[size_t(i)] : 0,
                        FoundItemLine(item).c_str());
    // An empty result is not a failure: the message goes to stderr and the status stays 0.
    if (found.Count() == 0) std::fprintf(stderr, "No duplicates were found.\n");
    return 0;
}

} // namespace

const TCliVerb DuplicatesVerb = {
    .Name = "duplicates",
    .Summary = "list items that look like copies of each other, group by group",
    .Options =
        {
            {"--name", nullptr, "the same name (without any of the four: the same name and size)"},
            {"--size", nullptr, "the same size"},
            {"--date", nullptr, "the same date and time"},
            {"--attr", nullptr, "the same attributes"},
            {"--files", nullptr, "look at files (with --folders, --disks: only the kinds given)",
             1},
            {"--folders", nullptr, "look at folders", 1},
            {"--disks", nullptr, "look at disks", 1},
            {"--no-archives", nullptr, "leave the members of archives out"},
            {"--mask", "TEXT", "only items whose name matches the mask TEXT"},
        },
    .Forms = {{nullptr,
               "FILE.ctf...",
               {},
               "lists the items that look like copies of each other as the duplicates search "
               "does (same name, size, date and time, attributes as ticked; without any of the "
               "four: name and size; disks by serial, label, media type and size), one per line "
               "in found order: the group number, then the fields of `search`"}},
    .Run = RunDuplicates,
    .DashIsOption = true,
};

} // namespace quorvex::cli

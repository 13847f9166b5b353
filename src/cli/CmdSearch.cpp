// search: the search window's matching and lazy walk from the command line.
#include "CliCommands.h"
#include "CliReport.h"
#include "CliSupport.h"
#include "FoundItems.h"

#include "base/DosDateTime.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"
#include "reports/ReportSource.h"
#include "search/FoundList.h"
#include "search/SearchHost.h"
#include "search/SearchThread.h"
#include "search/SearchValidation.h"
#include "search/SizeValue.h"

#include <QDate>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

// Complaints go to stderr and are answered No, so an invalid criterion stops the search.
class TRefusingPrompt : public IPrompt
{
public:
    // Carriage returns in the message become spaces, so each complaint takes one stderr line. No
    // is chosen when it is offered; otherwise the first button is chosen.
    int Ask(const TPromptMessage& m) override
    {
        std::fprintf(stderr, "%s: %s\n", m.Caption.toUtf8().constData(),
                     QString(m.Text).replace(u'\r', u' ').toUtf8().constData());
        return m.Buttons & pbNo ? pbNo : FirstButton(m.Buttons);
    }
};

// Parses base 10. Empty text, trailing characters and negative numbers are refused, so "10k" fails
// at the 'k' and "-1" fails on its sign.
bool ReadCount(const char* text, int64_t& value)
{
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!*text || *end || v < 0) return false;
    value = v;
    return true;
}

// Only ISO day form is taken; text that is not a real day gives an invalid QDate and fails.
bool ReadDate(const char* text, QDate& date)
{
    date = QDate::fromString(QString::fromUtf8(text), Qt::ISODate);
    return date.isValid();
}

// Files holds the catalog paths. Report and Request matter only when --report was given.
struct TParsed {
    std::vector<std::string> Files;
    TSearchCriteria Criteria;
    bool Report = false;
    TReportRequest Request;
};

// The report's format follows the name: ".htm" or ".html" is a page, anything else text.
TReportFormat FormatOf(const std::string& file)
{
    // The name is lowercased first, so ".HTML" and ".Htm" also give a page.
    const QString name = QString::fromStdString(file).toLower();
    if (name.endsWith(QLatin1String(".html")) || name.endsWith(QLatin1String(".htm")))
        return TReportFormat::Html;
    return TReportFormat::Text;
}

// Returns 0 when parsed, otherwise the exit status.
int Parse(const TArgs& args, TParsed& p)
{
    const TCliVerb& verb = args.Verb();
    TSearchCriteria& c = p.Criteria;
    bool kindGiven = false;
    bool files = false, folders = false, disks = false;
    bool hasMin = false, hasMax = false, hasFrom = false, hasTo = false;
    int64_t sizeMin = 0, sizeMax = 0;
    QDate from, to;
    // Options are read in the order given, so a later --name, --mode or --report replaces an
    // earlier one.
    for (const auto& [a, v] : args.Given) {
        if (a == "--name") {
            c.ByName = true;
            c.NameText = QString::fromUtf8(v);
        } else if (a == "--mode") {
            if (v == "part")
                c.NameMode = nmPartOfName;
            else if (v == "mask")
                c.NameMode = nmMask;
            else if (v == "exact")
                c.NameMode = nmExact;
            else if (v == "ext")
                c.NameMode = nmExtension;
            else
                return UsageError(verb, "--mode is part, mask, exact or ext");
        } else if (a == "--case") {
            c.FileCase = true;
        } else if (a == "--desc") {
            c.ByDesc = true;
            c.DescChoice = dcText;
            c.DescText = QString::fromUtf8(v);
        } else if (a == "--size-min" || a == "--size-max") {
            // Bounds are only collected here; the size page is filled after the loop, once both
            // ends are known.
            int64_t n = 0;
            if (!ReadCount(v.c_str(), n)) return UsageError(verb, "a size is a number of bytes");
            (a == "--size-min" ? sizeMin : sizeMax) = n;
            (a == "--size-min" ? hasMin : hasMax) = true;
        } else if (a == "--date-from" || a == "--date-to") {
            QDate d;
            if (!ReadDate(v.c_str(), d)) return UsageError(verb, "a date is written YYYY-MM-DD");
            (a == "--date-from" ? from : to) = d;
            (a == "--date-from" ? hasFrom : hasTo) = true;
        } else if (a == "--files" || a == "--folders" || a == "--disks") {
            // When any kind option is given, only the kinds named are searched. Otherwise the
            // criteria keep their own kind settings.
            kindGiven = true;
            (a == "--files" ? files : a == "--folders" ? folders : disks) = true;
        } else if (a == "--no-archives") {
            c.SearchForCompressed = true;
        } else if (a == "--limit") {
            int64_t n = 0;
            // The limit must be a whole number from 1 to 9999; anything else, including 0, is a
            // usage error.
            if (!ReadCount(v.c_str(), n) || n < 1 || n > 9999)
                return UsageError(verb, "--limit is 1..9999");
            c.LimitFound = true;
            c.MaxFound = static_cast<int>(n);
        } else if (a == "--report") {
            p.Report = true;
            p.Request.Out = v;
            // The format comes from the output name, so "hits.html" gives a page and "hits.csv"
            // gives text.
            p.Request.Format = FormatOf(v);
        }
    }
    // Report options are read even without --report, so a bad one still stops the run with status
    // 2.
    if (!ReadReportOptions(args, p.Request)) return 2;
    p.Files = args.Positionals;
    if (p.Files.empty()) return UsageError(verb);
    if (kindGiven) {
        c.SearchForFiles = files;
        c.SearchForFolders = folders;
        c.SearchForDisks = disks;
    }
    if (hasMin || hasMax) {
        c.BySize = true;
        c.SizeMode = smBetween;
        // A single bound fills the other end. --size-min 100 alone searches between 100 bytes and
        // 999999999 GB; --size-max alone starts at 0 bytes.
        c.SizeValue1 = QString::number(hasMin ? sizeMin : 0);
        c.SizeUnits1 = suBytes;
        // Without a maximum: as large as the window lets one enter.
        c.SizeValue2 = hasMax ? QString::number(sizeMax) : QStringLiteral("999999999");
        c.SizeUnits2 = hasMax ? suBytes : suGB;
    }
    if (hasFrom || hasTo) {
        c.ByDate = true;
        c.DateField = dfModified;
        c.DateOp = doBetween;
        // A missing end is filled with the fixed first or last day below, so a one-sided range
        // still uses the between operator.
        c.Date1 = hasFrom ? from : QDate(1980, 1, 1);
        c.Date2 = hasTo ? to : QDate(2099, 12, 31);
    }
    // The pages are normalized after all fields are set, as the search window does before it
    // validates.
    NormalizeNamePage(c);
    NormalizeSizePage(c);
    NormalizeDatePage(c);
    return 0;
}

int RunSearch(TCli& cli, const TArgs& args)
{
    TParsed p;
    // Parse's non-zero status is the exit status, whether it came from a usage error or from bad
    // report options.
    if (const int status = Parse(args, p)) return status;
    TRefusingPrompt prompt;
    // A refused criterion exits with 2; the prompt has already printed why.
    if (!ValidateCriteria(prompt, p.Criteria, false)) return 2;

    TCatalogTree& tree = cli.Tree();
    // Every catalog is read into one tree before the search starts. The first file that fails
    // stops the run with 1, and the files after it are not read.
    for (const std::string& file : p.Files) {
        try {
            ReadCatalogFile(tree, file);
        } catch (const EInvalidCatalog& e) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), e.what());
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Can't load catalog file %s: %s\n", file.c_str(), e.what());
            return 1;
        }
    }

    // Hits are gathered in the workspace's result list at SearchSlot, which the found items are
    // read back from below.
    TFoundList found(cli.Workspace().ResultLists(), SearchSlot);
    TQueuedSearchHost host;
    // The search runs on its own thread. Its end callback sets ended, and ServeUntil serves the
    // queued host requests on this thread until then, so Start must come before ServeUntil.
    TSearchThread search(tree, found, host, p.Criteria, TCategoryChecks{}, false);
    bool ended = false;
    TSearchOutcome outcome;
    search.Start([&](const TSearchOutcome& o) {
        outcome = o;
        ended = true;
    });
    host.ServeUntil([&] { return ended; });

    // A search error exits with 1 and prints no hits.
    if (!outcome.Error.empty()) {
        std::fprintf(stderr, "%s\n", outcome.Error.c_str());
        return 1;
    }
    if (p.Report) {
        std::vector<TItemRec*> items;
        for (int i = 0; i < found.Count(); ++i)
            if (TItemRec* item = found.Item(i)) items.push_back(item);
        const auto report =
            BuildReport(TReportSourceInfo::Search(), ReportItemsOf(items),
                        DefaultReportTitle(srSearch), p.Request, &cli.Workspace().Progress());
        if (!report) return 1;
        // A failed write returns its status; success falls through to the no-hits check.
        if (const int status = WriteReport(*report, p.Request, &cli.Workspace().Progress()))
            return status;
    } else {
        for (int i = 0; i < found.Count(); ++i)
            if (TItemRec* item = found.Item(i)) std::printf("%s\n", FoundItemLine(item).c_str());
    }
    // The no-hits message is not printed after a cancel, and the status stays 0 either way.
    if (found.Count() == 0 && !outcome.Cancelled)
        std::fprintf(stderr, "Sorry, no items were found to match your criteria.\n");
    return 0;
}

std::vector<TCliOption> SearchOptions()
{
    // The search criteria options come first; the shared report options are appended after them.
    std::vector<TCliOption> options = {
        {"--name", "TEXT", "the name, or part of it, to look for"},
        {"--mode", "part|mask|exact|ext", "how --name matches (default: part of the name)"},
        {"--case", nullptr, "--name matches letter case too"},
        {"--desc", "TEXT", "items whose description holds TEXT"},
        {"--size-min", "N", "files of at least N bytes"},
        {"--size-max", "N", "files of at most N bytes"},
        {"--date-from", "YYYY-MM-DD", "modified on that day or later"},
        {"--date-to", "YYYY-MM-DD", "modified on that day or earlier"},
        {"--files", nullptr, "find files (with --folders, --disks: only the kinds given)", 1},
        {"--folders", nullptr, "find folders", 1},
        {"--disks", nullptr, "find disks", 1},
        {"--no-archives", nullptr, "leave the members of archives out"},
        {"--limit", "N", "stop after N items (1..9999)"},
        {"--report", "OUT.txt|OUT.html",
         "write the hits to a report file, an HTML page when its name ends in .html or .htm"},
    };
    for (const TCliOption& option : ReportOptions())
        options.push_back(option);
    return options;
}

} // namespace

const TCliVerb SearchVerb = {
    .Name = "search",
    .Summary = "find files, folders and disks, or report them",
    .Options = SearchOptions(),
    .Forms = {{nullptr,
               "FILE.ctf...",
               {},
               "searches every disk of the catalogs as the search window does (same matching, "
               "file lists read on demand and released when they hold no hit) and prints one "
               "hit per line (below)"}},
    .Run = RunSearch,
    .DashIsOption = true,
};

} // namespace quorvex::cli

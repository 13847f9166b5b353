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
#include <cstring>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

const char* const Usage =
    "usage: quorvex-cli search FILE.ctf... [--name TEXT] [--mode part|mask|exact|ext] [--case]\n"
    "         [--desc TEXT] [--size-min N] [--size-max N] [--date-from YYYY-MM-DD] [--date-to "
    "YYYY-MM-DD]\n"
    "         [--files|--folders|--disks] [--no-archives] [--limit N]\n"
    "         [--report OUT.txt|OUT.html [--columns N,N,...] [--delimiter space|tab|comma]\n"
    "          [--replace TEXT] [--by-source] [--title TEXT]]\n";

int UsageError(const char* what = nullptr)
{
    if (what) std::fprintf(stderr, "quorvex-cli search: %s\n", what);
    std::fputs(Usage, stderr);
    return 2;
}

// Complaints go to stderr and are answered No, so an invalid criterion stops the search.
class TRefusingPrompt : public IPrompt
{
public:
    int Ask(const TPromptMessage& m) override
    {
        std::fprintf(stderr, "%s: %s\n", m.Caption.toUtf8().constData(),
                     QString(m.Text).replace(u'\r', u' ').toUtf8().constData());
        return m.Buttons & pbNo ? pbNo : FirstButton(m.Buttons);
    }
};

bool ReadCount(const char* text, int64_t& value)
{
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!*text || *end || v < 0) return false;
    value = v;
    return true;
}

bool ReadDate(const char* text, QDate& date)
{
    date = QDate::fromString(QString::fromUtf8(text), Qt::ISODate);
    return date.isValid();
}

struct TParsed {
    std::vector<std::string> Files;
    TSearchCriteria Criteria;
    bool Report = false;
    TReportRequest Request;
};

// The report's format follows the name: ".htm" or ".html" is a page, anything else text.
TReportFormat FormatOf(const std::string& file)
{
    const QString name = QString::fromStdString(file).toLower();
    if (name.endsWith(QLatin1String(".html")) || name.endsWith(QLatin1String(".htm")))
        return TReportFormat::Html;
    return TReportFormat::Text;
}

// Returns 0 when parsed, otherwise the exit status.
int Parse(int argc, char** argv, TParsed& p)
{
    TSearchCriteria& c = p.Criteria;
    bool kindGiven = false;
    bool files = false, folders = false, disks = false;
    bool hasMin = false, hasMax = false, hasFrom = false, hasTo = false;
    int64_t sizeMin = 0, sizeMax = 0;
    QDate from, to;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--name") {
            const char* v = value();
            if (!v) return UsageError("--name needs a text");
            c.ByName = true;
            c.NameText = QString::fromUtf8(v);
        } else if (a == "--mode") {
            const char* v = value();
            const std::string m = v ? v : "";
            if (m == "part")
                c.NameMode = nmPartOfName;
            else if (m == "mask")
                c.NameMode = nmMask;
            else if (m == "exact")
                c.NameMode = nmExact;
            else if (m == "ext")
                c.NameMode = nmExtension;
            else
                return UsageError("--mode is part, mask, exact or ext");
        } else if (a == "--case") {
            c.FileCase = true;
        } else if (a == "--desc") {
            const char* v = value();
            if (!v) return UsageError("--desc needs a text");
            c.ByDesc = true;
            c.DescChoice = dcText;
            c.DescText = QString::fromUtf8(v);
        } else if (a == "--size-min" || a == "--size-max") {
            const char* v = value();
            int64_t n = 0;
            if (!v || !ReadCount(v, n)) return UsageError("a size is a number of bytes");
            (a == "--size-min" ? sizeMin : sizeMax) = n;
            (a == "--size-min" ? hasMin : hasMax) = true;
        } else if (a == "--date-from" || a == "--date-to") {
            const char* v = value();
            QDate d;
            if (!v || !ReadDate(v, d)) return UsageError("a date is written YYYY-MM-DD");
            (a == "--date-from" ? from : to) = d;
            (a == "--date-from" ? hasFrom : hasTo) = true;
        } else if (a == "--files" || a == "--folders" || a == "--disks") {
            kindGiven = true;
            (a == "--files" ? files : a == "--folders" ? folders : disks) = true;
        } else if (a == "--no-archives") {
            c.SearchForCompressed = true;
        } else if (a == "--limit") {
            const char* v = value();
            int64_t n = 0;
            if (!v || !ReadCount(v, n) || n < 1 || n > 9999)
                return UsageError("--limit is 1..9999");
            c.LimitFound = true;
            c.MaxFound = static_cast<int>(n);
        } else if (a == "--report") {
            const char* v = value();
            if (!v) return UsageError("--report needs a file name");
            p.Report = true;
            p.Request.Out = v;
            p.Request.Format = FormatOf(v);
        } else if (const int taken = ParseReportOption(argc, argv, i, p.Request); taken != 0) {
            if (taken < 0) return UsageError();
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError(("unknown option " + a).c_str());
        } else {
            p.Files.push_back(a);
        }
    }
    if (p.Files.empty()) return UsageError();
    if (kindGiven) {
        c.SearchForFiles = files;
        c.SearchForFolders = folders;
        c.SearchForDisks = disks;
    }
    if (hasMin || hasMax) {
        c.BySize = true;
        c.SizeMode = smBetween;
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
        c.Date1 = hasFrom ? from : QDate(1980, 1, 1);
        c.Date2 = hasTo ? to : QDate(2099, 12, 31);
    }
    NormalizeNamePage(c);
    NormalizeSizePage(c);
    NormalizeDatePage(c);
    return 0;
}

} // namespace

int RunSearch(TCli& cli, int argc, char** argv)
{
    TParsed p;
    if (const int status = Parse(argc, argv, p)) return status;
    TRefusingPrompt prompt;
    if (!ValidateCriteria(prompt, p.Criteria, false)) return 2;

    TCatalogTree& tree = cli.Tree();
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

    TFoundList found(cli.Workspace().ResultLists(), SearchSlot);
    TQueuedSearchHost host;
    TSearchThread search(tree, found, host, p.Criteria, TCategoryChecks{}, false);
    bool ended = false;
    TSearchOutcome outcome;
    search.Start([&](const TSearchOutcome& o) {
        outcome = o;
        ended = true;
    });
    host.ServeUntil([&] { return ended; });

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
        if (const int status = WriteReport(*report, p.Request, &cli.Workspace().Progress()))
            return status;
    } else {
        for (int i = 0; i < found.Count(); ++i)
            if (TItemRec* item = found.Item(i)) std::printf("%s\n", FoundItemLine(item).c_str());
    }
    if (found.Count() == 0 && !outcome.Cancelled)
        std::fprintf(stderr, "Sorry, no items were found to match your criteria.\n");
    return 0;
}

} // namespace quorvex::cli

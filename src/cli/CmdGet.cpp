// get: catalogued files and folders copied from their media, archive members unpacked, as
// Copy To and Extract To do it, without anyone to answer questions.
#include "CliCommands.h"
#include "CliSupport.h"

#include "catalog/CatalogErrors.h"
#include "catalog/ItemLookup.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "medium/MediumSource.h"
#include "retrieve/RetrieveItems.h"

#include <QDir>

#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

// The file, folder, archive or archive member DISK\PATH names; null for anything else.
TItemRec* FindItem(TTreeNode* cat, const std::string& path)
{
    // The lookup can throw EInvalidCatalog, which RunGet catches. Only a file match, or a record
    // that is a folder, is returned.
    const TItemAt at = FindItemByPath(cat, path);
    TItemRec* rec = at.Record();
    return at.File || AsFolder(rec) ? rec : nullptr;
}

// Failed has no word in the switch; it falls through to the final return, which also covers any
// value outside the listed events.
const char* EventWord(TRetrieveEvent event)
{
    switch (event) {
    case TRetrieveEvent::Copied:
        return "copied";
    case TRetrieveEvent::Extracted:
        return "extracted";
    case TRetrieveEvent::CrcFailed:
        return "crc-failed";
    case TRetrieveEvent::Exists:
        return "exists";
    case TRetrieveEvent::Missing:
        return "missing";
    case TRetrieveEvent::Ambiguous:
        return "ambiguous";
    case TRetrieveEvent::Failed:
        break;
    }
    return "failed";
}

} // namespace

// The first word is the catalog, the last is the destination, and each word between names one
// item, with at least one required. Every item is looked up and checked before anything is copied,
// so one bad name ends the command with status 1 and nothing retrieved.
int RunGet(TCli& cli, const TArgs& parsed)
{
    const bool folders = parsed.Has("--folders");
    const bool overwrite = parsed.Has("--overwrite");
    const std::vector<std::string>& args = parsed.Positionals;
    if (args.size() < 3) return UsageError(parsed.Verb());
    TTreeNode* cat = OpenOrReport(cli, args.front().c_str());
    if (!cat) return 1;
    // The destination is made absolute against the current directory, read in the local 8-bit
    // encoding.
    const QString dest = QDir(QString::fromLocal8Bit(args.back().c_str())).absolutePath();

    TRetrieveRequest request;
    request.Destination = dest;
    request.KeepFolders = folders;
    request.Overwrite = overwrite;
    try {
        for (size_t i = 1; i + 1 < args.size(); ++i) {
            TItemRec* rec = FindItem(cat, args[i]);
            if (!rec) {
                std::fprintf(stderr, "quorvex-cli: %s: no such file or folder in the catalog\n",
                             args[i].c_str());
                return 1;
            }
            // Items that cannot be retrieved, such as members of an archive kind with no
            // extractor, are refused here rather than partway through copying.
            if (!CanRetrieve(rec)) {
                std::fprintf(stderr, "quorvex-cli: %s: no extractor for this kind of archive\n",
                             args[i].c_str());
                return 1;
            }
            request.Items.push_back(rec);
        }
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", args.front().c_str(), e.what());
        return 1;
    }
    // One line per file, the paths as their bytes are; any failure makes the exit status 1.
    request.Report = [](TRetrieveEvent event, const std::string& path) {
        std::printf("%s\t%s\n", EventWord(event), path.c_str());
    };

    TWorkspace& workspace = cli.Workspace();
    TMediumInDrive media(workspace);
    // Interrupts are caught only while the retrieval runs, and handling is switched back off as
    // soon as it returns.
    cli.CatchInterrupts(true);
    const TRetrieveOutcome outcome = RetrieveItems(workspace, media, request);
    cli.CatchInterrupts(false);
    // Each disk whose medium could not be found gets one stderr line.
    for (TTreeNode* disk : outcome.MissingMedia)
        std::fprintf(stderr, "quorvex-cli: %s\n",
                     MissingMediumText(disk).toLocal8Bit().constData());
    return outcome.AllRetrieved ? 0 : 1;
}

// The `get` verb. `--folders` sets KeepFolders and `--overwrite` sets Overwrite on the request.
const TCliVerb GetVerb = {
    .Name = "get",
    .Summary = "copy files and folders from their media, unpack archive members",
    .Options =
        {
            {"--folders", nullptr, "archive members: recreate the folders their names hold"},
            {"--overwrite", nullptr, "replace files already in DEST"},
        },
    .Forms = {{nullptr,
               "FILE.ctf DISK\\PATH... DEST",
               {},
               "copies the catalogued files and folders named (a folder with everything it "
               "holds now, sub-folders included) from their medium into DEST, and unpacks the "
               "archive members named (`DISK\\FOLDER\\ARCHIVE.ZIP\\MEMBER`); each medium is "
               "found as the program finds it (label, serial number, and for a virtual root its "
               "folder) and must be mounted; one line per file (below)"}},
    .Run = RunGet,
};

} // namespace quorvex::cli

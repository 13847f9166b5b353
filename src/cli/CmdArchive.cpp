/*
 * Implements the archive verb, whose list and extract sub-commands both read an archive file named
 * on the command line. For listing, callbacks handed to an archive lister collect the member
 * lines, the totals line and the error lines while Activate reads the file. Only afterwards are
 * the type and the archive comment printed, followed by the collected lines, so this header comes
 * first even though it is known only after reading. Extraction builds one extract request whose
 * callbacks print a line per member, and runs it once or once per named member, depending on the
 * archive kind.
 */
#include "CliCommands.h"
#include "CliSupport.h"

#include "archive/ArchiveDates.h"
#include "base/ArchiveErrors.h"
#include "archive/ArchiveKinds.h"
#include "archive/ArchiveLister.h"
#include "extract/ExtractFiles.h"
#include "extract/ExtractMessages.h"
#include "platform/NativeNames.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

namespace quorvex::cli
{

namespace
{

// Control characters become \xNN, as in dump, so that every member stays on one line.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Bytes from 128 up pass unchanged, so UTF-8 names survive; a tab (9) becomes "\x09", which
    // keeps the tab-separated fields apart.
    for (unsigned char c : text) {
        if (c < 32 || c == 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string MemberLine(const TArchiveMember& m)
{
    char numbers[160];
    // The buffer starts and ends with a tab, so the fields read: unpacked size, packed size, ratio
    // and CRC as eight hex digits, with the date and the method following.
    std::snprintf(numbers, sizeof numbers, "\t%d\t%d\t%u\t%08X\t", m.UnpackedSize, m.PackedSize,
                  unsigned(m.Ratio), unsigned(m.CRC));
    char attr[16];
    std::snprintf(attr, sizeof attr, "\t%08X\t", unsigned(m.ExternalAttr));
    return "member\t" + Escaped(m.MemberName) + numbers + FormatArchiveDateTime(m.MemberDate) +
           "\t" + m.MethodName + attr + Escaped(m.MemberComment) + "\n";
}

int ListArchive(const QString& file, const QString& spec)
{
    TArchiveLister lister;
    std::vector<std::string> members;
    std::string totals;
    std::vector<std::string> errors;
    lister.OnRead = [&](TArchiveLister& l, int32_t, int32_t) {
        members.push_back(MemberLine(l.Member()));
    };
    lister.OnTotals = [&](TArchiveLister& l, int32_t count) {
        const TArchiveState& s = l.State();
        totals = "total\t" + std::to_string(count) + "\t" + std::to_string(s.TotalUnpacked) + "\t" +
                 std::to_string(s.TotalPacked) + "\t" + std::to_string(l.Member().Ratio) + "\n";
    };
    lister.OnError = [&](TArchiveComponent&, const QString&, const QString&, int code) {
        errors.push_back("error " + std::to_string(code) + ": " + ArchiveErrorText(code) + "\n");
    };
    // The mask has to be set before Activate, which is where the members are read.
    lister.SetFileSpec(spec);
    // This check comes before the lister is given the file, so a missing file prints only the
    // not-found error, with no type or comment line.
    if (!NativeIsFile(file)) {
        std::fprintf(stderr, "error %d: %s\n", E_FILENOTFOUND, ArchiveErrorText(E_FILENOTFOUND));
        return 1;
    }
    lister.SetArchiveFile(file);
    const bool ok = lister.Activate();
    // These lines are printed even when Activate failed; ok only decides the exit status.
    std::printf("type\t%s\n", ArcTypeName(lister.ArcType()));
    std::printf("comment\t%s\n", Escaped(lister.State().ArchiveComment).c_str());
    for (const std::string& line : members)
        std::fputs(line.c_str(), stdout);
    // totals stays empty when the totals callback never ran, and then no total line appears.
    std::fputs(totals.c_str(), stdout);
    for (const std::string& line : errors)
        std::fputs(line.c_str(), stderr);
    return ok ? 0 : 1;
}

// One line per unpacked member with its check verdict; existing files are kept unless
// --overwrite is given.
int ExtractArchive(TWorkspace& workspace, const TArgs& args)
{
    const std::vector<std::string>& words = args.Positionals;
    if (words.size() < 3) return UsageError(args.Verb());
    const QString file = NameFromNative(words[1]);
    QString dest = NameFromNative(words[2]);
    // The extractor gets a folder path that ends in a slash: "out" becomes "out/".
    if (!dest.endsWith(u'/')) dest += u'/';
    const bool folders = args.Has("--folders");
    const bool overwrite = args.Has("--overwrite");
    QStringList members;
    // The positionals are extract, FILE, DEST and then any member names.
    for (size_t i = 3; i < words.size(); ++i)
        members.append(NameFromNative(words[i]));
    const int kind = ArchiveKindOfName(file);
    // Kind 0 means the name matched no archive kind; the kind is checked before the file's
    // existence.
    if (kind == 0 || !ArchiveKindRow(kind).Extractable) {
        std::fprintf(stderr, "quorvex-cli archive: no extractor for '%s'\n", words[1].c_str());
        return 1;
    }
    if (!NativeIsFile(file)) {
        std::fprintf(stderr, "error %d: %s\n", E_FILENOTFOUND, ArchiveErrorText(E_FILENOTFOUND));
        return 1;
    }
    TExtractRequest request;
    request.ArchiveKind = kind;
    request.Archive = file;
    request.Destination = dest;
    request.KeepFolders = folders;
    request.MemberEnd = [](const QString& name, bool pass) {
        std::printf("%s\t%s\n", pass ? "crc-ok" : "crc-failed", NativeFromName(name).constData());
    };
    // Without --overwrite each existing file is refused and reported as an "exists" line; with
    // --overwrite no callback is set and the request's own handling applies.
    if (!overwrite)
        request.FileExists = [](const QString& name, bool& accept) {
            accept = false;
            std::printf("exists\t%s\n", NativeFromName(name).constData());
        };
    // The messages of a failed run go to stderr through the console prompt.
    bool ok = true;
    if (members.isEmpty()) {
        ok = ExtractFiles(workspace, request);
    } else if (ArchiveKindRow(kind).MemberListExtraction) {
        request.Members = members;
        ok = ExtractFiles(workspace, request);
    } else {
        for (const QString& member : members) {
            request.FileSpec = member;
            if (!ExtractFiles(workspace, request)) ok = false;
        }
    }
    // Flushing keeps the per-member lines ahead of the error line when both streams go to one
    // terminal.
    std::fflush(stdout);
    if (!ok) std::fprintf(stderr, "error %d\n", workspace.Extraction().LastError);
    return ok ? 0 : 1;
}

int RunArchive(TCli& cli, const TArgs& args)
{
    const std::vector<std::string>& words = args.Positionals;
    // The parser has already matched the first positional to list or extract, so words is not
    // empty here.
    if (words.front() == "extract") return ExtractArchive(cli.Workspace(), args);
    // The list form takes exactly its word and FILE.
    if (words.size() != 2) return UsageError(args.Verb());
    const QString spec =
        args.Has("--spec") ? NameFromNative(*args.Last("--spec")) : QStringLiteral("*.*");
    return ListArchive(NameFromNative(words[1]), spec);
}

} // namespace

// Each option belongs to one form, so ParseArgs rejects --spec with extract, and --folders or
// --overwrite with list.
const TCliVerb ArchiveVerb = {
    .Name = "archive",
    .Summary = "list the members of an archive file, or unpack them",
    .Options = {{"--spec", "MASK", "list: only the members matching MASK (default *.*)"},
                {"--folders", nullptr, "extract: recreate the members' folders under DEST"},
                {"--overwrite", nullptr, "extract: replace files already in DEST"}},
    .Forms = {{"list",
               "FILE",
               {"--spec"},
               "lists the members of an archive (ZIP, gzip, compress, tar, ARJ, LHA/LZH, ZOO, "
               "ARC, PAK, RAR of both formats, cabinets and cabinet sets, HA, BH, and the "
               "self-extracting programs of ZIP, ARJ, LHA, ARC, PAK, RAR and BH) that match "
               "MASK (default `*.*`), tab-separated (below)"},
              {"extract",
               "FILE DEST [MEMBER...]",
               {"--folders", "--overwrite"},
               "unpacks the members of an archive (ZIP, gzip, tar, ARJ, LHA, ZOO, ARC, RAR; "
               "the kind comes from the file's extension) into DEST, all of them or the named "
               "MEMBERs, and prints one line per member with its check verdict (below)"}},
    .Run = RunArchive,
};

} // namespace quorvex::cli

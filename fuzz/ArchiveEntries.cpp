#include "FuzzSupport.h"

#include "archive/ArchiveKinds.h"
#include "archive/ArchiveLister.h"
#include "extract/ExtractFiles.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

#include <QDir>

namespace quorvex::fuzz
{

namespace
{

// The archive file named with the extension of kind (1 to ArchiveKindCount).
std::string ArchiveFile(int kind, TFuzzBytes bytes)
{
    return WriteScratchFile(std::string("fuzz.") + ArchiveKindRow(kind).Extension, bytes);
}

} // namespace

void FuzzArchiveList(TFuzzBytes bytes)
{
    TFuzzInput in(bytes);
    const uint8_t pick = in.Byte();
    const int kind = pick % ArchiveKindCount + 1;
    const std::string file = ArchiveFile(kind, in.Rest());
    TArchiveLister lister;
    // A self-extracting ZIP's end record may lie behind a long tail.
    lister.SetZipCmntBufSize(pick / ArchiveKindCount % 2 ? 32767 : 0);
    lister.SetArchiveFile(Q(file));
    lister.Activate();
}

void FuzzArchiveExtract(TFuzzBytes bytes)
{
    static TScriptedPrompt prompt;
    static TWorkspace workspace({.Prompt = &prompt});
    static std::vector<int> extractable;
    // RAR members are unpacked by the system's UnRAR library, which sizes its window from the
    // archive (up to 4 GiB, as the format allows) beyond the target's allocation limit; our own
    // RAR directory reader stays in archive_list.
    if (extractable.empty())
        for (int kind = 1; kind <= ArchiveKindCount; ++kind)
            if (ArchiveKindRow(kind).Extractable && kind != akRAR) extractable.push_back(kind);

    TFuzzInput in(bytes);
    const uint8_t pick = in.Byte();
    const int kind = extractable[pick % extractable.size()];
    const bool storedDirs = pick / extractable.size() % 2;
    const std::string file = ArchiveFile(kind, in.Rest());
    const QString destination = Q(ScratchFolder() + "out");
    QDir().mkpath(destination);
    prompt.Shown.clear();
    ExtractFiles(workspace, {.ArchiveKind = kind,
                             .Archive = Q(file),
                             .Destination = destination,
                             .KeepFolders = storedDirs,
                             .Silent = true});
    ClearScratch();
}

} // namespace quorvex::fuzz

#include "catalog/CatalogSaver.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogWriter.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/ReadAheadStream.h"
#include "catalog/SaveTempFile.h"
#include "catalog/TreeNode.h"
#include "catalog/WriteTarget.h"
#include "platform/FileIo.h"
#include "platform/FileSystem.h"
#include "platform/Prompt.h"
#include "platform/SaveTarget.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace quorvex
{

namespace
{

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A save abandoned with a message of its own.
class ESaveAbort : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Cancel in the replace prompt: no further message.
class ESaveCancelled : public std::exception
{
};

// The new file could not be copied beside the target; it stays where it was written. When
// the old file had to give way first, that copy is now the only one of the catalog.
class ENewFileLeft : public std::runtime_error
{
public:
    ENewFileLeft(const std::string& reason, bool oldRemoved)
        : std::runtime_error(reason), OldRemoved(oldRemoved)
    {
    }
    bool OldRemoved;
};

bool OtherCatalogHasFile(TTreeNode* catNode, const std::string& fileName)
{
    TCatalogTree* tree = catNode->Tree();
    for (int i = 0; i < tree->Count(); ++i) {
        TTreeNode* other = tree->Catalog(i);
        if (other != catNode && AsCatalog(other->Data)->FileName == fileName) return true;
    }
    return false;
}

// Asked only where no regular file has the name: whatever else is there (a FIFO, a device)
// is not replaced, and the test file removed is always the one just made.
bool CanCreate(const std::string& fileName)
{
    const int fd = CreateNewFile(fileName);
    if (fd < 0) return false;
    CloseFile(fd);
    RemoveFile(fileName);
    return true;
}

int64_t FileSize(const std::string& path)
{
    const int handle = OpenForReading(path);
    if (handle < 0) return 0;
    TOpenFileStatus status;
    const bool known = StatusOf(handle, status);
    CloseFile(handle);
    return known && status.IsRegular ? status.Size : 0;
}

int DefaultRename(const std::string& from, const std::string& to)
{
    return RenameReplacing(from, to);
}

// Keeps the old file as the backup; a hard link leaves the old name in place until the new
// file replaces it in one step.
void MakeBackup(const std::string& target)
{
    const std::string bak = BackupNameOf(target);
    std::remove(bak.c_str());
    if (!HardLink(target, bak)) RenameReplacing(target, bak);
}

const char* ReplaceProblem = "There was a problem while trying to replace old catalog file.\r";
const char* ReplaceHint = "If everything else fails, you can select 'Cancel', and use 'Save As...'"
                          "\r"
                          "to save the catalog under different name.";

void AskAccessDenied(IPrompt& prompt)
{
    const QString text =
        QString::fromUtf8(ReplaceProblem) +
        "It seems this file is still in use, probably in some other application.\r\r" + ReplaceHint;
    if (prompt.Ask("Save error", text, pbRetry | pbCancel, TPromptIcon::Error, pbRetry) != pbRetry)
        throw ESaveCancelled();
}

std::unique_ptr<TWriteTarget> OpenWriter(const std::string& path, const TSaveOptions& options)
{
    return options.OpenWriter ? options.OpenWriter(path) : std::make_unique<TFileWriter>(path);
}

bool CreateTempFile(TSaveTempFile& file, const std::string& dir, const TSaveOptions& options)
{
    return options.CreateTempFile ? options.CreateTempFile(file, dir) : file.Create(dir);
}

// A rename cannot cross file systems: the new file is copied into the target's folder under
// a temporary name and put on the disk, so that the rename that follows replaces the old file
// in one step. A failed copy leaves the old file alone, unless it had to give way first.
void CopyBeside(const std::string& source, const std::string& target, TSaveTempFile& copy,
                const TSaveOptions& options, bool oldRemoved)
{
    if (!CreateTempFile(copy, FolderOf(target), options))
        throw ENewFileLeft(std::strerror(errno), oldRemoved);
    try {
        const int fd = OpenForReading(source);
        if (fd < 0) throw EStreamError(std::strerror(errno));
        struct TCloser {
            int fd;
            ~TCloser() { CloseFile(fd); }
        } closer{fd};
        TOpenFileStatus st;
        if (!StatusOf(fd, st)) throw EStreamError(std::strerror(errno));
        std::unique_ptr<TWriteTarget> out = OpenWriter(copy.Path(), options);
        if (!out->CopyFromFile(fd, 0, st.Size)) {
            std::unique_ptr<char[]> buffer(new char[TFileWriter::DefaultBufferSize]);
            for (int64_t at = 0; at < st.Size;) {
                const int64_t n = ReadAt(fd, buffer.get(), TFileWriter::DefaultBufferSize, at);
                if (n < 0) throw EStreamError(std::strerror(errno));
                if (n == 0) throw EStreamError("The temporary file ended early.");
                out->Write(buffer.get(), size_t(n));
                at += n;
            }
        }
        out->Flush();
        out->Close(true);
    } catch (const EStreamError& e) {
        copy.Remove();
        throw ENewFileLeft(e.what(), oldRemoved);
    }
}

// Without room for the new file beside the old one, the old file gives way first (the user
// is asked when it cannot be deleted), while the new file stays complete where it was written
// until its copy is in place. True when there was an old file.
bool RemoveToMakeRoom(IPrompt& prompt, const std::string& target)
{
    if (!FileExists(target)) return false;
    while (!RemoveFile(target) && FileExists(target))
        AskAccessDenied(prompt);
    return true;
}

// Puts the new file in place of target; copy receives the copy made when the temporary file
// is on another file system. roomBeside tells whether that copy fits beside the old file.
bool MoveIntoPlace(TCatalogContext& context, const std::string& temp, const std::string& target,
                   bool backup, bool roomBeside, const TSaveOptions& options, TSaveTempFile& copy)
{
    auto rename = options.Rename ? options.Rename : DefaultRename;
    std::string from = temp;
    bool oldRemoved = false;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // A file the user made read-only counts as one that cannot be deleted.
        while (IsReadOnlyFile(target))
            AskAccessDenied(context.Prompt());
        // The temporary file took the old one's permissions before the old one gave way.
        TakePermissionsOf(from, oldRemoved ? temp : target);
        if (backup && FileExists(target)) MakeBackup(target);
        const int err = rename(from, target);
        if (err == 0) return true;
        if (err == EXDEV && copy.Path().empty()) {
            if (!roomBeside) oldRemoved = RemoveToMakeRoom(context.Prompt(), target);
            CopyBeside(temp, target, copy, options, oldRemoved);
            from = copy.Path();
            continue;
        }
        // The old file is gone: the new one must not be given up with the copy.
        if (oldRemoved) throw ENewFileLeft(std::strerror(err), true);
        if (err == EACCES || err == EPERM || err == EBUSY || err == ETXTBSY) {
            // The old file cannot be replaced: the user decides.
            AskAccessDenied(context.Prompt());
            continue;
        }
        if (options.Sleep)
            options.Sleep(50);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        context.Progress().ProcessEvents();
    }
    context.Prompt().Inform("Save error", QString::fromUtf8(ReplaceProblem) + ReplaceHint,
                            TPromptIcon::Error);
    return false;
}

} // namespace

std::string BackupNameOf(const std::string& fileName)
{
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName + ".BAK";
    return fileName.substr(0, dot) + ".BAK";
}

int64_t CatalogSizeEstimate(TTreeNode* catNode)
{
    int64_t estimate = 38;
    for (int i = 0; i < catNode->Count(); ++i) {
        auto* d = AsDisk(catNode->Child(i)->Data);
        estimate += 102 + 31 * int64_t(d->TotalFiles) + 39 * int64_t(d->TotalFolders);
    }
    return estimate;
}

bool AcceptsSaveAsFile(TTreeNode* catNode, const std::string& file)
{
    if (file == AsCatalog(catNode->Data)->FileName) return true;
    IPrompt& prompt = ContextOf(catNode).Prompt();
    if (OtherCatalogHasFile(catNode, file) || OtherCatalogHasFile(catNode, AbsolutePath(file))) {
        prompt.Inform("File create error",
                      "This file already exists and is in use.\rEnter new file name or close this "
                      "file in other applications.",
                      TPromptIcon::Warning);
        return false;
    }
    if (FileExists(file) || CanCreate(file)) return true;
    prompt.Inform("File create error",
                  "Can not create this file for writing.\rPlease enter a valid file name and path, "
                  "on write-enabled device.",
                  TPromptIcon::Warning);
    return false;
}

bool SaveCatalog(TTreeNode* catNode, const TSaveTarget& where, const TSaveOptions& options)
{
    auto* cat = AsCatalog(catNode ? catNode->Data : nullptr);
    if (!cat) return false;
    std::string target;
    if (where.SaveAsFile) {
        // An empty name is no file: nothing is saved, as when the dialog is cancelled.
        if (where.SaveAsFile->empty() || !AcceptsSaveAsFile(catNode, *where.SaveAsFile))
            return false;
        target = AbsolutePath(*where.SaveAsFile);
    } else {
        if (!cat->Modified) return true;
        if (!cat->Stream || cat->FileName.empty()) return false;
        target = cat->FileName;
    }

    // Through a symbolic link the bytes go to the file it leads to; the link stays.
    const std::string file = LinkTargetOf(target);
    RemoveStaleSaveTemps(FolderOf(file));

    TCatalogContext& context = ContextOf(catNode);
    IProgress& progress = context.Progress();
    IPrompt& prompt = context.Prompt();
    const auto freeSpace = options.FreeSpace ? options.FreeSpace : FreeSpaceOf;
    const int64_t free = freeSpace(FolderOf(file));
    const bool lowOnSpace = free >= 0 && double(free) <= double(CatalogSizeEstimate(catNode)) * 1.5;
    const std::string tempDir = lowOnSpace ? TempFolder() : FolderOf(file);

    progress.SetStatus("Saving catalog...", StatusBusy);
    progress.ShowWait("Saving catalog, please wait...", true, false);
    progress.SetProgressMax(double(CatalogProgressTotal(catNode)));
    progress.ShowWaitWindow();

    TSaveUndo undo;
    TSaveTempFile tempFile;
    TSaveTempFile copy;
    bool keepTemp = false;
    bool newFileOnly = false; // the old file is gone: only the new one holds the catalog
    std::unique_ptr<TReadAheadStream> oldStream;
    bool saved = false;
    try {
        if (!CreateTempFile(tempFile, tempDir, options))
            throw EStreamError("Cannot create a temporary file in " + tempDir + ".");
        const std::string& temp = tempFile.Path();
        int64_t tempSize = 0;
        {
            std::unique_ptr<TWriteTarget> out = OpenWriter(temp, options);
            progress.ProcessEvents();
            TWriteCallbacks callbacks{[&](int64_t done) { progress.Advance(double(done)); },
                                      [&] { progress.ProcessEvents(); }};
            WriteCatalog(catNode, *out, callbacks, &undo);
            out->Flush();
            // On the disk before the rename replaces the old file: a crash just after the save
            // must not leave a catalog whose data never reached the disk.
            out->Close(true);
            tempSize = out->Position();
        }
        if (lowOnSpace) {
            const int64_t available = free + FileSize(file);
            if (tempSize > available)
                throw ESaveAbort(
                    "There is not enough disk space on destination drive to save the catalog.");
        } else {
            progress.SetWaitText("Moving catalog file to specified location...");
        }
        oldStream = std::move(cat->Stream);
        oldStream.reset();
        progress.ProcessEvents();
        const bool backup = options.CreateBackup && free >= tempSize;
        saved = MoveIntoPlace(context, temp, file, backup, !lowOnSpace || free >= tempSize, options,
                              copy);
    } catch (const ESaveCancelled&) {
    } catch (const ENewFileLeft& e) {
        // That file may now be the only complete copy of what was saved.
        keepTemp = true;
        newFileOnly = e.OldRemoved;
        progress.CloseWait();
        prompt.Inform("Save error",
                      "An error occurred while saving the catalog " + Q(target) + ".\r" +
                          QString::fromUtf8(e.what()) +
                          (e.OldRemoved ? "\rThe old catalog file was removed to make room; the "
                                          "new one was left as "
                                        : "\rThe old catalog file was not changed; the new one "
                                          "was left as ") +
                          Q(tempFile.Path()) + ".",
                      TPromptIcon::Error);
    } catch (const ESaveAbort& e) {
        progress.CloseWait();
        prompt.Inform("Save error", QString::fromUtf8(e.what()), TPromptIcon::Error);
    } catch (const EStreamError& e) {
        progress.CloseWait();
        prompt.Inform("Save error",
                      "An error occurred while saving the catalog " + Q(target) + ".\r" +
                          QString::fromUtf8(e.what()),
                      TPromptIcon::Error);
    } catch (const std::exception&) {
        progress.CloseWait();
        prompt.Inform("Save error", "An error occurred while saving the catalog " + Q(target) + ".",
                      TPromptIcon::Error);
    }

    if (saved) {
        cat->FileName = target;
    } else if (newFileOnly) {
        // The records describe the new file: the catalog reads on from it, and stays modified
        // so that it is saved again.
        try {
            cat->Stream = std::make_unique<TReadAheadStream>(tempFile.Path(),
                                                             TReadAheadStream::CatalogBufferSize);
        } catch (const EStreamError&) {
        }
        MarkCatalogModified(catNode, true);
    } else {
        // The records go back to describing the old file, which was not touched.
        undo.Restore();
    }
    if (!cat->Stream && !cat->FileName.empty() && (saved || FileExists(cat->FileName))) {
        try {
            cat->Stream = std::make_unique<TReadAheadStream>(cat->FileName,
                                                             TReadAheadStream::CatalogBufferSize);
        } catch (const EStreamError&) {
        }
    }
    // After a rename the temporary name is gone; after a copy the original is left over.
    if (!saved) copy.Remove();
    if (saved ? !copy.Path().empty() : !keepTemp) tempFile.Remove();
    progress.SetStatus({}, 0);
    progress.CloseWait();
    if (saved) MarkCatalogModified(catNode, false);
    return saved;
}

} // namespace quorvex

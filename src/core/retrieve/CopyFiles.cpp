// Copying one file and one folder of a copy job, with their questions.
#include "retrieve/CopyJob.h"

#include "browser/ItemText.h"
#include "platform/FileCopy.h"
#include "platform/FileIo.h"
#include "platform/FolderReader.h"
#include "platform/NativeNames.h"
#include "platform/Prompt.h"
#include "platform/SafeOutputFile.h"
#include "retrieve/ItemPlace.h"
#include "workspace/Workspace.h"

#include <algorithm>

namespace quorvex
{

namespace
{

// The first copy chunk is 1 MiB; CopyData keeps chunks between 64 KiB and 8 MiB.
constexpr size_t FirstPiece = size_t(1) << 20;
constexpr size_t LeastPiece = size_t(64) << 10;
constexpr size_t LargestPiece = size_t(8) << 20;
// A chunk faster than this doubles the next one; one slower than SlowPiece halves it.
constexpr auto QuickPiece = std::chrono::milliseconds(10);
constexpr auto SlowPiece = std::chrono::milliseconds(40);

const QString WriteProtectedHint =
    QStringLiteral("Please make sure disk is not write protected, and supports writing.");

QString Quoted(const std::string& path)
{
    return QStringLiteral("\"") + ShownPath(path) + QStringLiteral("\"");
}

std::string Joined(const std::string& folder, const std::string& name)
{
    // No slash is added after an empty folder or one ending in '/': "/" and "a" give "/a", and "x"
    // and "a" give "x/a".
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Owns a file descriptor, with -1 for none, and closes it when it goes out of scope; it cannot be
// copied.
class THandle
{
public:
    explicit THandle(int fd = -1) : m_fd(fd) {}
    ~THandle()
    {
        if (m_fd >= 0) CloseFile(m_fd);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

// Checks the name in the target folder through the folder's handle, asks before replacing, then
// loops: open source, check space, create a temporary output, copy, set times and mode, commit.
// Each retry starts again from opening the source.
void TCopyJob::CopyFile(const std::string& source, const TSafeFolder& targetFolder,
                        const std::string& targetFolderPath, const std::string& name)
{
    const std::string target = Joined(targetFolderPath, name);
    const TEntryStatus existing = EntryStatusAt(targetFolder.Handle(), name, false);
    if (existing.Exists) {
        // A file copied onto itself (also through a link) stays as it is.
        const TEntryStatus incoming = EntryStatusOf(source, true);
        // The source is compared with links followed; the existing target is followed only when it
        // is a link.
        const TEntryStatus followed =
            existing.IsLink ? EntryStatusAt(targetFolder.Handle(), name, true) : existing;
        if (incoming.SameEntry(followed)) return;
        // The status names the file before the overwrite question is shown.
        m_view.ShowStatus(QStringLiteral("Copying: ") + ShownPath(source));
        if (!MayReplace(target, existing, source, incoming, false)) return;
    }
    // Shown at the next tick: a label set for each of thousands of small files costs more
    // than copying them.
    m_copying = source;
    m_copyingShown = false;

    for (;;) {
        int fd = -1;
        TEntryStatus status;
        const TSourceOpen opened = OpenSourceFile(source, fd, status);
        if (opened == TSourceOpen::NotAFile) {
            Skip(source); // a pipe, device or link to a folder holds nothing to copy
            return;
        }
        if (opened == TSourceOpen::Failed) {
            const int answer = AskRetry(
                QStringLiteral("Can't open source file"),
                QStringLiteral("Can't open source file ") + Quoted(source) +
                    QStringLiteral(".\rWould you like for program to retry opening it? Selecting "
                                   "\"No\" will skip this file."));
            // Yes retries, No skips this file, and any other answer skips it and aborts the whole
            // job.
            if (answer == pbYes) continue;
            Skip(source);
            if (answer != pbNo) m_abort = true;
            return;
        }
        // Declared inside the loop, so the source descriptor is closed before each retry and at
        // every return.
        const THandle from(fd);
        // When the user cancels at the space prompt, EnoughSpace sets m_abort, and the file is not
        // counted as skipped.
        if (!EnoughSpace(targetFolderPath, status.Size)) {
            if (!m_abort) Skip(source);
            return;
        }

        TSafeOutputFile out;
        while (out.CreateIn(targetFolder, name) != TSafeOutcome::Ok) {
            const int answer = AskRetry(
                QStringLiteral("Can't create destination file"),
                QStringLiteral("Can't create destination file ") + Quoted(target) +
                    QStringLiteral(".\r") + WriteProtectedHint +
                    QStringLiteral("\rWould you like for program to retry creating it? Selecting "
                                   "\"No\" will skip this file."));
            if (answer == pbYes) continue;
            Skip(source);
            if (answer != pbNo) m_abort = true;
            return;
        }

        // Kept so a failed attempt's partly copied bytes are taken out of the total again.
        const int64_t before = m_copiedBytes;
        int error = 0;
        bool complete = CopyData(from.Fd(), out.Handle(), error);
        // Times and mode are set only after all data is in, before the temporary takes the name.
        if (complete) CopyTimesAndMode(status, out.Handle());
        if (complete && out.Commit() != TSafeOutcome::Ok) {
            complete = false;
            error = out.Error();
        }
        if (complete) {
            ++m_copiedFiles;
            if (m_view.ReportsFiles()) m_view.FileCopied(ShownPath(source), ShownPath(target));
            Tick();
            return;
        }
        // Only the unfinished temporary goes; whatever had the name before stays.
        out.Discard();
        m_copiedBytes = before;
        // A cancel during the copy ends here without a question.
        if (m_abort) return;
        const int answer = AskRetry(
            QStringLiteral("Can't copy file"),
            QStringLiteral("Copying ") + Quoted(source) + QStringLiteral(" to ") + Quoted(target) +
                QStringLiteral(" has failed: ") + QString::fromStdString(ErrorText(error)) +
                QStringLiteral(".\rWould you like for program to retry copying it? Selecting "
                               "\"No\" will skip this file."));
        if (answer == pbYes) continue;
        Skip(source);
        if (answer != pbNo) m_abort = true;
        return;
    }
}

// Returns true when Copy reports end of data, and false on an error (error set) or when the job is
// aborted (error left as it was). Copying 1 MiB in 5 ms makes the next chunk 2 MiB, then 4 and 8,
// where it stops growing.
bool TCopyJob::CopyData(int from, int to, int& error)
{
    TFileDataCopier copier(from, to);
    size_t piece = FirstPiece;
    for (;;) {
        const auto start = std::chrono::steady_clock::now();
        const int64_t n = copier.Copy(piece);
        if (n < 0) {
            error = copier.Error();
            return false;
        }
        if (n == 0) return true;
        m_copiedBytes += n;
        // Pieces grow on fast media and shrink on slow ones, so progress and Cancel stay live.
        const auto took = std::chrono::steady_clock::now() - start;
        if (took < QuickPiece && piece < LargestPiece) piece *= 2;
        if (took > SlowPiece && piece > LeastPiece) piece /= 2;
        Tick();
        // Tick lets pending events run, so a Cancel confirmed through CancelPressed is seen after
        // each chunk.
        if (m_abort) return false;
    }
}

void TCopyJob::CopyFolder(const std::string& source, const TSafeFolder& targetParent,
                          const std::string& targetParentPath, const std::string& name)
{
    const std::string target = Joined(targetParentPath, name);
    // Links are followed; anything that is not a folder is skipped.
    const TEntryStatus incoming = EntryStatusOf(source, true);
    if (!incoming.IsFolder) {
        Skip(source);
        return;
    }
    // m_targetFolders holds the destination and each folder above it, so copying one of them would
    // copy the folder into itself.
    if (m_targetFolders.count({incoming.Device, incoming.Inode})) {
        m_workspace.Prompt().Inform(QStringLiteral("Can't copy folder"),
                                    QStringLiteral("Folder ") + Quoted(source) +
                                        QStringLiteral(" holds the destination folder and can "
                                                       "not be copied into it."),
                                    TPromptIcon::Error);
        Skip(source);
        return;
    }
    const TEntryStatus existing = EntryStatusAt(targetParent.Handle(), name, false);
    if (existing.Exists) {
        const TEntryStatus followed =
            existing.IsLink ? EntryStatusAt(targetParent.Handle(), name, true) : existing;
        if (incoming.SameEntry(followed)) return;
        if (!MayReplace(target, existing, source, incoming, true)) return;
    }

    TSafeFolder folder;
    // OpenChild opens or creates the target folder, whose handle the files and subfolders then
    // use.
    while (folder.OpenChild(targetParent, name) != TSafeOutcome::Ok) {
        const int answer = AskRetry(
            QStringLiteral("Can't create folder"),
            QStringLiteral("Can't create target folder ") + Quoted(target) + QStringLiteral(".\r") +
                WriteProtectedHint +
                QStringLiteral("\rWould you like for program to retry creating it? Selecting "
                               "\"No\" will skip this folder."));
        if (answer == pbYes) continue;
        Skip(source);
        if (answer != pbNo) m_abort = true;
        return;
    }

    // What the folder holds on the medium now, not what the catalog says.
    std::vector<TFolderEntry> entries;
    for (;;) {
        entries.clear();
        // The listing starts again for each retry, and the cleared vector leaves nothing from a
        // failed attempt.
        TFolderReader reader(source, true);
        bool read = reader.Result() == TFolderReader::Opened;
        try {
            for (TFolderEntry entry; read && reader.Next(entry);)
                entries.push_back(entry);
        } catch (const EFolderReadError&) {
            read = false;
        }
        if (read) break;
        const int answer = AskRetry(
            QStringLiteral("Can't open source folder"),
            QStringLiteral("Can't open source folder ") + Quoted(source) +
                QStringLiteral(".\rWould you like for program to retry opening it? Selecting "
                               "\"No\" will skip this folder."));
        if (answer == pbYes) continue;
        Skip(source);
        if (answer != pbNo) m_abort = true;
        return;
    }
    // All files are copied before any subfolder, and m_abort is checked before each one.
    for (const TFolderEntry& entry : entries)
        if (!entry.IsDirectory && !m_abort)
            CopyFile(Joined(source, entry.Name), folder, target, entry.Name);
    if (!m_options.CopySubfolders) return;
    for (const TFolderEntry& entry : entries)
        if (entry.IsDirectory && !m_abort)
            CopyFolder(Joined(source, entry.Name), folder, target, entry.Name);
}

bool TCopyJob::MayReplace(const std::string& targetPath, const TEntryStatus& existing,
                          const std::string& sourcePath, const TEntryStatus& incoming, bool folder)
{
    // With yes-to-all chosen or overwrite questions off, everything is replaced without a
    // question.
    if (m_yesToAll || !m_options.AskOverwrite) return true;
    if (m_noToAll) {
        Skip(targetPath, TSkipReason::Existing);
        return false;
    }
    // Gives "(size: n, date: d t)", "(folder, date: d t)" for folders, or "unknown" for an entry
    // that does not exist.
    const auto details = [this](const TEntryStatus& s) {
        if (!s.Exists) return QStringLiteral("unknown");
        const int32_t date = DosDateTimeFromUnix(s.Modified);
        const QString size =
            s.IsFolder ? QStringLiteral("folder")
                       : QStringLiteral("size: ") +
                             ListSizeText(s.Size, m_workspace.Options().FormattedSizesCheck());
        return QStringLiteral("(") + size + QStringLiteral(", date: ") + DosDateText(date) +
               QStringLiteral(" ") + DosTimeText(date) + QStringLiteral(")");
    };
    const TOverwriteReply reply =
        m_view.AskOverwrite({ShownPath(targetPath), details(existing)}, folder,
                            {ShownPath(sourcePath), details(incoming)});
    switch (reply.Answer) {
    case TOverwriteReply::Yes:
        // DontAskAgain makes this answer hold for the rest of the job.
        m_yesToAll = reply.DontAskAgain;
        return true;
    case TOverwriteReply::No:
        m_noToAll = reply.DontAskAgain;
        Skip(targetPath, TSkipReason::Existing);
        return false;
    case TOverwriteReply::Cancel:
        break;
    }
    // Cancel aborts the job.
    m_abort = true;
    return false;
}

bool TCopyJob::EnoughSpace(const std::string& folder, int64_t bytes)
{
    for (;;) {
        // The free-space estimate is reused and lowered by each file's size; the system is asked
        // again only when it is unknown or too small. With 100 MB left, a 30 MB file leaves 70; a
        // following 80 MB file queries again.
        if (!m_freeKnown || m_freeEstimate < bytes) {
            m_freeEstimate = FreeSpace(folder);
            m_freeKnown = true;
        }
        // A negative estimate means the free space is unknown, and then every file is taken to
        // fit.
        if (m_freeEstimate < 0 || m_freeEstimate >= bytes) {
            if (m_freeEstimate >= 0) m_freeEstimate -= bytes;
            return true;
        }
        IPrompt& prompt = m_workspace.Prompt();
        const bool user = prompt.HasUser();
        const int answer = prompt.Ask(
            QStringLiteral("Out of Disk Space"),
            QStringLiteral("Destination drive does not have enough free space to\rhold the next "
                           "file to be copied. Please free some space\rand try again, or cancel "
                           "copying and skip the rest of files."),
            pbRetry | pbCancel, TPromptIcon::Error);
        // Unattended, this file is passed over: a smaller one may still fit.
        if (!user) return false;
        if (answer != pbRetry) {
            m_abort = true;
            return false;
        }
        // After Retry, the free space is queried afresh.
        m_freeKnown = false;
    }
}

} // namespace quorvex

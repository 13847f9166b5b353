// The run of a copy job: media in order, the missing-items check, the counts at the end.
#include "retrieve/CopyJob.h"

#include "browser/DisplayText.h"
#include "catalog/TreeNode.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/NativeNames.h"
#include "platform/Prompt.h"
#include "platform/SafeOutputFile.h"
#include "retrieve/ItemPlace.h"
#include "medium/MediumSource.h"
#include "workspace/Workspace.h"

namespace quorvex
{

namespace
{

// Uses the resolved path on the medium when SafePathOnMedium gives one; otherwise it joins root
// with the catalog's folder and name through PathText.
QString ShownEntryPath(const std::string& root, const TCopyEntry& e)
{
    if (const auto path = SafePathOnMedium(root, e.FolderPath, e.Name)) return ShownPath(*path);
    return ShownPath(root) + PathText(e.FolderPath + "\\" + e.Name);
}

} // namespace

TCopyOptions CopyOptionsFromBits(uint32_t bits)
{
    // Bits 0, 1 and 2 fill TCopyOptions' first three fields in order: bits 5 set the first and
    // third.
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

TCopyJob::TCopyJob(TWorkspace& workspace, ICopyView& view, std::vector<TCopyEntry> entries,
                   QString destination, TCopyOptions options)
    : m_workspace(workspace), m_view(view), m_entries(std::move(entries)),
      m_destination(std::move(destination)), m_options(options)
{
    for (const TCopyEntry& e : m_entries)
        m_totalKiB += (e.Bytes + 1023) / 1024;
    // The free-space query sits in a replaceable member; by default it asks FreeSpaceOf.
    FreeSpace = [](const std::string& folder) { return FreeSpaceOf(folder); };
}

TCopyJob::~TCopyJob() = default;

void TCopyJob::CancelPressed()
{
    // Ignored once the job has finished or is already aborting.
    if (m_state == Finished || m_abort) return;
    if (m_workspace.Prompt().Ask(QStringLiteral("Confirmation"),
                                 QStringLiteral("Would you really like to abort copying?"),
                                 pbYes | pbNo, TPromptIcon::Question) == pbYes)
        m_abort = true;
}

void TCopyJob::Run()
{
    m_lastTick = std::chrono::steady_clock::now();
    m_view.ShowProgress(0, m_totalKiB);
    ShowTotals();

    std::string destination = NativeString(m_destination);
    // Trailing slashes are trimmed, but "/" itself is kept.
    while (destination.size() > 1 && destination.back() == '/')
        destination.pop_back();
    TSafeFolder target;
    while (target.Open(destination, std::string()) != TSafeOutcome::Ok) {
        const int answer = AskRetry(
            QStringLiteral("Can't create folder"),
            QStringLiteral("Can't create target folder \"") + m_destination +
                QStringLiteral("\".\rPlease make sure disk is not write protected, and supports "
                               "writing.\rWould you like for program to retry creating it? "
                               "Selecting \"No\" will skip this folder."));
        // Any answer but Yes aborts the whole job, since there is nowhere to copy to.
        if (answer != pbYes) {
            m_abort = true;
            break;
        }
    }
    // A folder copied into itself would never end: the destination's own folders are known.
    for (std::string folder = destination; !m_abort;) {
        const TEntryStatus status = EntryStatusOf(folder, true);
        if (status.Exists) m_targetFolders.emplace(status.Device, status.Inode);
        const size_t slash = folder.rfind('/');
        if (slash == std::string::npos || folder == "/") break;
        // "/a/b" gives "/a/b", then "/a", then "/".
        folder = slash == 0 ? std::string("/") : folder.substr(0, slash);
    }

    const TTreeNode* disk = nullptr;
    // Entries are taken in order. Each time the disk changes, its medium is found and that disk's
    // run of entries is checked for missing items; failing to find the medium ends the loop.
    for (size_t i = 0; i < m_entries.size() && !m_abort; ++i) {
        if (m_entries[i].Disk != disk) {
            disk = m_entries[i].Disk;
            if (!FindMedium(i)) break;
            CheckMissing(i);
        }
        // Entries marked missing were already skipped by CheckMissing.
        if (m_abort || m_entries[i].Missing) continue;
        m_state = Copying;
        m_view.SetAnimation(true);
        const TCopyEntry& e = m_entries[i];
        const std::optional<std::string> source = FindOnMedium(m_root, e.FolderPath, e.Name);
        if (!source) {
            Skip(e.Name, TSkipReason::Missing);
            continue;
        }
        // The copy takes the name the medium has, not the case the catalog shows.
        const std::string name = source->substr(source->rfind('/') + 1);
        if (e.IsFolder)
            CopyFolder(*source, target, destination, name);
        else
            CopyFile(*source, target, destination, name);
    }

    m_state = Finished;
    m_view.SetAnimation(false);
    // Forced, so the final counts are shown whatever the time since the last tick.
    Tick(true);
    if (m_abort) {
        // An aborted job reports no message.
        m_view.Finished(QString(), true);
        return;
    }
    QString message;
    if (m_skipped == 0)
        message = QStringLiteral("All files were successfully copied.");
    else if (m_skipped == 1)
        message = QStringLiteral("Warning: 1 file or folder was skipped.");
    else
        message = QStringLiteral("Warning: ") + QString::number(m_skipped) +
                  QStringLiteral(" files or folders were skipped.");
    // Set to full, because per-file rounding can leave the shown bytes short of the total.
    m_view.ShowProgress(m_totalKiB, m_totalKiB);
    m_view.ShowStatus(QStringLiteral("Finished."));
    m_view.Finished(message, false);
}

bool TCopyJob::FindMedium(size_t first)
{
    TTreeNode* disk = m_entries[first].Disk;
    m_state = WaitingForMedium;
    m_view.SetAnimation(false);
    m_view.ShowMedium(DisplayText(disk->Text));
    m_view.ShowStatus(QStringLiteral("Waiting for disk..."));
    Tick(true);
    IPrompt& prompt = m_workspace.Prompt();
    TAskForMedium askUser(m_workspace);
    // A Media object set on the job is used; otherwise the user is asked to insert the disk.
    IMediumSource& media = Media ? *Media : askUser;
    for (;;) {
        if (const std::optional<std::string> root = media.RootOf(disk)) {
            m_root = *root;
            m_state = Copying;
            return true;
        }
        // A source that can't ask the user ends the job and keeps the disk in m_mediumNotFound.
        if (!media.AsksUser()) {
            m_mediumNotFound = disk;
            m_abort = true;
            return false;
        }
        const bool user = prompt.HasUser();
        // Declining the abort asks for the medium again; without a user, the job aborts whatever
        // the answer.
        if (prompt.Ask(QStringLiteral("Confirmation"),
                       QStringLiteral("Would you really like to abort copying?"), pbYes | pbNo,
                       TPromptIcon::Question) == pbYes ||
            !user) {
            m_abort = true;
            return false;
        }
    }
}

void TCopyJob::CheckMissing(size_t first)
{
    m_view.ShowStatus(QStringLiteral("Searching for files on the current media..."));
    QStringList missing;
    // Covers only the consecutive entries on the same disk as the first one.
    for (size_t i = first; i < m_entries.size() && m_entries[i].Disk == m_entries[first].Disk;
         ++i) {
        TCopyEntry& e = m_entries[i];
        const TFoundPath found = LocateOnMedium(m_root, e.FolderPath, e.Name);
        // The entry counts as present only when a path was found and something exists there.
        if (found.Path && EntryExists(*found.Path)) continue;
        e.Missing = true;
        // Several names that differ only in case: none of them is taken for the item.
        missing << ShownEntryPath(m_root, e) +
                       (found.Ambiguous ? QStringLiteral(" (several items on the media have "
                                                         "this name in different letter case)")
                                        : QString());
        Skip(found.Path ? *found.Path : e.Name,
             found.Ambiguous ? TSkipReason::Ambiguous : TSkipReason::Missing);
        Tick();
    }
    // Missing items end the job only when the option to report them is on and the view declines to
    // continue.
    if (!missing.isEmpty() && m_options.ReportMissing && !m_view.ContinueWithoutMissing(missing))
        m_abort = true;
}

int TCopyJob::AskRetry(const QString& caption, const QString& text)
{
    IPrompt& prompt = m_workspace.Prompt();
    // With nobody there to fix anything retrying would only fail again, and one file that
    // fails is no reason to leave the others: the item is skipped.
    const bool user = prompt.HasUser();
    // The prompt is still shown without a user, but its answer is then replaced.
    const int answer = prompt.Ask(caption, text, pbYes | pbNo | pbCancel, TPromptIcon::Error);
    return user ? answer : pbNo;
}

void TCopyJob::Skip(const std::string& path, TSkipReason reason)
{
    ++m_skipped;
    m_view.ItemSkipped(ShownPath(path), reason);
}

void TCopyJob::Tick(bool force)
{
    const auto now = std::chrono::steady_clock::now();
    // Unforced ticks inside TickInterval of the last one do nothing.
    if (!force && now - m_lastTick < TickInterval) return;
    m_lastTick = now;
    // The deferred "Copying:" status is shown once per file, on its first tick that gets through.
    if (!m_copyingShown) {
        m_copyingShown = true;
        m_view.ShowStatus(QStringLiteral("Copying: ") + ShownPath(m_copying));
    }
    ShowTotals();
    // Bytes are rounded up to KiB and capped at the total.
    m_view.ShowProgress(std::min((m_copiedBytes + 1023) / 1024, m_totalKiB), m_totalKiB);
    m_view.ProcessEvents();
}

void TCopyJob::ShowTotals()
{
    m_view.ShowCopied(m_copiedFiles, m_copiedBytes);
}

} // namespace quorvex

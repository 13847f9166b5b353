#pragma once
// One "Copy To..." run: the media asked for disk by disk in order, the items missing on a
// medium reported, files and folders copied into the destination with the overwrite, retry,
// skip and cancel questions, and the counts at the end. Nothing is written outside the
// destination; a file is written beside its target and takes its place only when complete,
// so a cancelled or failed copy leaves what was there before.

#include "retrieve/CopyList.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorvex
{

class IMediumSource;
class TWorkspace;
class TSafeFolder;
struct TEntryStatus;

struct TCopyOptions {
    bool AskOverwrite = true;   // "Ask to overwrite existing files or folders"
    bool ReportMissing = true;  // "Report selected items that are missing on the media"
    bool CopySubfolders = true; // "Copy all sub-folders, if available"
};

// The "CopyTo" value of the settings store: bit 0 box 1, bit 1 box 2, bit 2 box 3.
TCopyOptions CopyOptionsFromBits(uint32_t bits);

// One side of the overwrite question.
struct TOverwriteItem {
    QString Name;
    QString Details; // "(size: 1.5 kB, date: 01.02.2003 10:00)", "(folder, date: ...)", "unknown"
};

// Why a file or folder was passed over.
enum class TSkipReason {
    Missing,   // not on the medium (or its catalogued name cannot be used)
    Existing,  // the target exists and is kept
    Failed,    // it could not be read or written, or cannot be copied at all
    Ambiguous, // missing under its name, which several items match but for letter case
};

struct TOverwriteReply {
    enum TAnswer { Yes, No, Cancel } Answer = Cancel;
    bool DontAskAgain = false; // Yes and No become the answer to every later question
};

// What the copy progress window shows and asks for the job.
class ICopyView
{
public:
    virtual ~ICopyView() = default;
    virtual void ShowMedium(const QString& diskName) = 0; // "Current Media:"
    virtual void ShowStatus(const QString& text) = 0;
    virtual void ShowCopied(int64_t files, int64_t bytes) = 0; // "Total copied:"
    virtual void ShowProgress(int64_t doneKiB, int64_t totalKiB) = 0;
    virtual void SetAnimation(bool running) = 0;
    // The missing-items dialog: true for "Continue", false for "Abort" or a closed dialog.
    virtual bool ContinueWithoutMissing(const QStringList& missing) = 0;
    virtual TOverwriteReply AskOverwrite(const TOverwriteItem& existing, bool folder,
                                         const TOverwriteItem& incoming) = 0;
    // Whether FileCopied is wanted: a window showing thousands of files has no use for it.
    virtual bool ReportsFiles() const { return false; }
    // A file was written in full (source and target as the user reads paths).
    virtual void FileCopied(const QString& source, const QString& target)
    {
        (void)source;
        (void)target;
    }
    // A file or folder was passed over: path is the source, or the target kept.
    virtual void ItemSkipped(const QString& path, TSkipReason reason)
    {
        (void)path;
        (void)reason;
    }
    // Lets the window repaint and take a Cancel press; called at least every 100 ms.
    virtual void ProcessEvents() = 0;
    // The end: the final text, or aborted (the window then closes by itself).
    virtual void Finished(const QString& message, bool aborted) = 0;
};

class TCopyJob
{
public:
    enum TState { Copying = 0, WaitingForMedium = 1, Finished = 2 };

    TCopyJob(TWorkspace& workspace, ICopyView& view, std::vector<TCopyEntry> entries,
             QString destination, TCopyOptions options);
    ~TCopyJob();

    void Run();
    // The window's Cancel while copying: asks "Would you really like to abort copying?".
    void CancelPressed();
    void Abort() { m_abort = true; }

    TState State() const { return m_state; }
    bool Aborted() const { return m_abort; }
    int64_t CopiedFiles() const { return m_copiedFiles; }
    int64_t CopiedBytes() const { return m_copiedBytes; }
    int64_t Skipped() const { return m_skipped; }
    // The disk whose medium was not found (only when Media asks nobody).
    TTreeNode* MediumNotFound() const { return m_mediumNotFound; }

    // Where the media come from; unset: the user is asked for each. A source that asks
    // nobody ends the job at the first medium not found.
    IMediumSource* Media = nullptr;
    // Free bytes on the volume holding a folder, -1 when unknown. Unset: the system's answer.
    std::function<int64_t(const std::string& folder)> FreeSpace;
    // The view hears of progress (and may take a Cancel) at most this often.
    std::chrono::milliseconds TickInterval{30};

private:
    bool FindMedium(size_t first);
    void CheckMissing(size_t first);
    void CopyEntry(const TCopyEntry& entry);
    void CopyFile(const std::string& source, const TSafeFolder& targetFolder,
                  const std::string& targetFolderPath, const std::string& name);
    void CopyFolder(const std::string& source, const TSafeFolder& targetParent,
                    const std::string& targetParentPath, const std::string& name);
    bool CopyData(int from, int to, int& error);
    // Yes, No or Cancel for an existing target; No and Cancel count as skipped.
    bool MayReplace(const std::string& targetPath, const TEntryStatus& existing,
                    const std::string& sourcePath, const TEntryStatus& incoming, bool folder);
    int AskRetry(const QString& caption, const QString& text);
    bool EnoughSpace(const std::string& folder, int64_t bytes);
    void Skip(const std::string& path, TSkipReason reason = TSkipReason::Failed);
    void Tick(bool force = false);
    void ShowTotals();

    TWorkspace& m_workspace;
    ICopyView& m_view;
    std::vector<TCopyEntry> m_entries;
    QString m_destination;
    TCopyOptions m_options;
    TState m_state = Copying;
    bool m_abort = false;
    bool m_yesToAll = false;
    bool m_noToAll = false;
    int64_t m_copiedFiles = 0;
    int64_t m_copiedBytes = 0;
    int64_t m_skipped = 0;
    int64_t m_totalKiB = 0;
    std::string m_root;    // the root of the drive holding the current medium
    std::string m_copying; // the file being copied, shown at the next tick
    bool m_copyingShown = true;
    TTreeNode* m_mediumNotFound = nullptr;
    bool m_freeKnown = false;
    int64_t m_freeEstimate = -1; // free bytes at the destination, less what was written since
    std::set<std::pair<uint64_t, uint64_t>> m_targetFolders; // the destination and its parents
    std::chrono::steady_clock::time_point m_lastTick;
};

} // namespace quorvex

#pragma once
// What the catalog code needs of the program around its tree: someone to ask and to show
// progress to, the lists holding pointers into the records, the hooks its windows follow,
// and the state a save shares with the lazy readers. A workspace owns one for its tree.

#include "catalog/ResultLists.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace quorvex
{

class IPrompt;
class IProgress;
class IFileDialogs;
class TTreeNode;
struct TDiskRec;

// Hooks the main window sets to refresh its commands and indicators.
struct TCatalogEvents {
    std::function<void(TTreeNode* catalogNode)> ModifiedChanged;
    // Before a catalog or disk node goes: the browser empties its list and moves the selection.
    std::function<void(TTreeNode* node)> BeforeDeleteNode;
};

struct TCatalogReaderEvents {
    // A file list turned out damaged; the records read so far stay. Unset: the recovery
    // message through the prompt.
    std::function<void(TTreeNode* owner)> FileListDamaged;
    // The same for the sub-folder index of a folder being browsed (BrowseSubfolders).
    std::function<void(TTreeNode* folder)> FolderIndexDamaged;
};

// A search walking the tree on the worker thread: the commands that would change what it
// walks are refused while it runs, and the program's end cancels it first.
struct TSearchMark {
    std::atomic<bool> Running{false};
    std::function<void()> Cancel; // registered by whoever started it
    // An item under node was taken into the user list: a walk keeps that file list loaded.
    std::function<void(TTreeNode* node)> ItemTaken;
};

// While a save rewrites a disk, that disk already has its new offsets; the lazy readers
// keep reading the old file through the remembered old ones.
struct TSaveState {
    bool Saving = false;
    TDiskRec* Disk = nullptr;
    int32_t OldRecordOffset = -1;
    int32_t OldRootFilesOffset = -1;
};

class TCatalogContext
{
public:
    TCatalogContext(IPrompt& prompt, IProgress& progress, IFileDialogs& fileDialogs)
        : m_prompt(prompt), m_progress(progress), m_fileDialogs(fileDialogs)
    {
    }
    TCatalogContext(const TCatalogContext&) = delete;
    TCatalogContext& operator=(const TCatalogContext&) = delete;

    IPrompt& Prompt() const { return m_prompt; }
    IProgress& Progress() const { return m_progress; }
    IFileDialogs& FileDialogs() const { return m_fileDialogs; }

    TResultLists ResultLists;
    TCatalogEvents Events;
    TCatalogReaderEvents ReaderEvents;
    TSaveState SaveState;
    TSearchMark Search;

private:
    IPrompt& m_prompt;
    IProgress& m_progress;
    IFileDialogs& m_fileDialogs;
};

// The context of the tree holding node.
TCatalogContext& ContextOf(const TTreeNode* node);

} // namespace quorvex

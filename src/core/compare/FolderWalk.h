#pragma once
// Walking a folder of a medium for a comparison: every file of every folder below it, the
// sub-folders entered depth first after the files of their folder. Folders that cannot be
// listed are passed over and remembered, and other file systems mounted inside are not
// entered (a disk scan records them empty). Each name has the scanner's name case rule for the
// medium's file system applied, so it reads as the catalog holds it.

#include "compare/CompareResults.h"
#include "platform/FolderReader.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvex
{

class TTreeNode;

// Asks whether to go on at most every few milliseconds (the first time at once): the question
// lets the program's pending work run, which costs more than reading an entry.
class TAskEvery
{
public:
    explicit TAskEvery(std::function<bool()> ask) : m_ask(std::move(ask)) {}
    // False once the answer was no.
    bool operator()();

private:
    std::function<bool()> m_ask;
    std::chrono::steady_clock::time_point m_last{};
    bool m_stopped = false;
};

// The folder being walked.
struct TWalkedFolder {
    std::string Native;   // on the file system, without a trailing "/" ("/" for the root)
    std::string DiskPath; // inside the disk, "\" separated, names after the case rule
    int32_t Index = -1;   // in the results' folder list, once a new file was found here
    // The catalog's folders (or disk) of the same path, when the walk follows a catalog.
    std::vector<TTreeNode*> Nodes;
};

class TFolderWalk
{
public:
    // keepGoing is asked every few milliseconds (and before the first folder); false stops the
    // walk. Empty: the walk runs to its end.
    explicit TFolderWalk(std::function<bool()> keepGoing) : m_keepGoing(std::move(keepGoing)) {}
    virtual ~TFolderWalk() = default;

    // diskPath: where root is inside the disk; rootNode: the catalog's folder or disk for root,
    // whose sub-folders the walk then follows by name. False when stopped.
    bool Run(const std::string& root, const std::string& diskPath, bool subfolders = true,
             TTreeNode* rootNode = nullptr);

    // The folder's index in results.Folders, adding it on first use.
    static int32_t FolderIndex(TCompareResults& results, TWalkedFolder& folder);

    // The file system the walked names were catalogued from (a disk's FileSystem): its names
    // get the scan's name case rule. Empty: names are taken as the file system gives them.
    void SetMediumFileSystem(std::string fileSystem) { m_fileSystem = std::move(fileSystem); }

    // Disk paths of the folders that could not be read (or not to the end); what is below
    // them was not seen.
    const std::vector<std::string>& Unreadable() const { return m_unreadable; }

protected:
    virtual void FoundFile(const TFolderEntry& entry, const std::string& name,
                           TWalkedFolder& folder) = 0;
    // After the files of a folder (as many as could be read), before its sub-folders.
    virtual void FolderRead(TWalkedFolder& /*folder*/) {}

private:
    // The folder name inside the folder open as parentFd (AT_FDCWD and its whole path for the
    // root): no path grows with the depth of the tree.
    void Walk(TWalkedFolder& folder, int parentFd, const std::string& name, bool subfolders,
              bool root);
    bool Tick();

    TAskEvery m_keepGoing;
    std::string m_fileSystem;
    std::vector<std::string> m_unreadable;
    TEntryFacts m_root;
    unsigned m_entries = 0;
    bool m_stopped = false;
};

} // namespace quorvex

/*
 * Walks a medium's folder tree depth first and hands every file to a subclass. Run resets the
 * walk's state, checks that the root is a folder and calls Walk. Walk opens each folder relative
 * to its parent's descriptor, passes each file's name, after the medium's name case rule, to
 * FoundFile, and queues sub-folders on the same mount. It then calls FolderRead and enters the
 * queued sub-folders through the descriptor it kept. keepGoing is asked once per folder and on
 * every 16th entry, at most every 20 ms. A false answer stops the walk; folders that fail to open
 * or read are collected in m_unreadable.
 */
#include "compare/FolderWalk.h"

#include "compare/CompareBuckets.h"
#include "scan/NameCase.h"

#include <fcntl.h>
#include <utility>
#include <vector>

namespace quorvex
{

namespace
{

// The shortest time between two questions put to TAskEvery's function.
constexpr auto AskEvery = std::chrono::milliseconds(20);

// Joins without doubling the separator when folder is the root itself: ("\", "Docs") gives
// "\Docs", while ("\Docs", "Old") gives "\Docs\Old".
std::string ChildPath(const std::string& folder, std::string_view name, char separator)
{
    std::string path = folder.size() == 1 && folder[0] == separator ? std::string() : folder;
    path += separator;
    path += name;
    return path;
}

} // namespace

bool TAskEvery::operator()()
{
    // Once the answer was no, every later call returns false without asking again; an empty
    // function never stops the walk.
    if (m_stopped) return false;
    if (!m_ask) return true;
    const auto now = std::chrono::steady_clock::now();
    // A default m_last means no question was asked yet, so the first call always asks.
    if (m_last != std::chrono::steady_clock::time_point{} && now - m_last < AskEvery) return true;
    m_stopped = !m_ask();
    // The time is taken after the answer, so time spent inside the question does not count toward
    // the next interval.
    m_last = std::chrono::steady_clock::now();
    return !m_stopped;
}

bool TFolderWalk::Run(const std::string& root, const std::string& diskPath, bool subfolders,
                      TTreeNode* rootNode)
{
    // Cleared so the same walk object can run again.
    m_stopped = false;
    m_entries = 0;
    m_unreadable.clear();
    TFolderEntry rootEntry;
    // A folder that is not there has nothing in it.
    if (!ReadEntryOf(root, rootEntry, true) || !rootEntry.IsDirectory) return true;
    // Kept so that SameMount can compare each sub-folder with the root and skip other mounted file
    // systems.
    m_root = rootEntry;
    TWalkedFolder folder;
    folder.Native = root;
    folder.DiskPath = diskPath.empty() ? std::string("\\") : diskPath;
    if (rootNode) folder.Nodes.push_back(rootNode);
    Walk(folder, AT_FDCWD, root, subfolders, true);
    return !m_stopped;
}

int32_t TFolderWalk::FolderIndex(TCompareResults& results, TWalkedFolder& folder)
{
    // Index stays -1 until the folder's first new file, so results.Folders only lists folders that
    // hold new files. The root "/" already ends in a slash; "/mnt/cd/Docs" is stored as
    // "/mnt/cd/Docs/".
    if (folder.Index < 0) {
        folder.Index = int32_t(results.Folders.size());
        results.Folders.push_back(
            {folder.Native == "/" ? folder.Native : folder.Native + '/', folder.DiskPath});
    }
    return folder.Index;
}

void TFolderWalk::Walk(TWalkedFolder& folder, int parentFd, const std::string& name,
                       bool subfolders, bool root)
{
    // Sub-folders are only noted while the folder is read and entered afterwards, so FolderRead
    // sees a folder's files before any file below it.
    std::vector<std::string> entered;
    if (!m_keepGoing()) {
        m_stopped = true;
        return;
    }
    TFolderHandle handle;
    {
        TFolderReader reader(parentFd, name, folder.Native, root);
        if (reader.Result() == TFolderReader::Missing) return; // gone meanwhile: empty
        if (reader.Result() != TFolderReader::Opened) {
            m_unreadable.push_back(folder.DiskPath);
            return;
        }
        TFolderEntry entry;
        std::string ruled;
        try {
            // Tick comes before Next, so a stop ends the reading mid-folder; FolderRead still runs
            // for the entries read so far, and the loop over sub-folders then returns at once.
            while (Tick() && reader.Next(entry)) {
                if (entry.IsDirectory) {
                    if (subfolders && SameMount(m_root, entry)) entered.push_back(entry.Name);
                    continue;
                }
                ruled = entry.Name;
                ApplyMediumNameCase(ruled, m_fileSystem);
                FoundFile(entry, ruled, folder);
            }
        } catch (const EFolderGone&) {
            // Deleted meanwhile: what it gave so far stands, as for a folder gone before.
        } catch (const EFolderReadError&) {
            // What the failing folder gave so far is kept; the rest of it is not looked at.
            FolderRead(folder);
            m_unreadable.push_back(folder.DiskPath);
            return;
        }
        FolderRead(folder);
        // Only the descriptor stays open for the sub-folders, not the reader's buffer.
        handle = TFolderHandle(reader.TakeFd());
    }
    for (const std::string& sub : entered) {
        if (m_stopped) return;
        std::string ruled = sub;
        ApplyMediumNameCase(ruled, m_fileSystem);
        TWalkedFolder child;
        // The native path keeps the name as the file system spells it, while the disk path and the
        // catalog lookup use the ruled name.
        child.Native = ChildPath(folder.Native, sub, '/');
        child.DiskPath = ChildPath(folder.DiskPath, ruled, '\\');
        if (!folder.Nodes.empty()) child.Nodes = SubfoldersNamed(folder.Nodes, ruled);
        Walk(child, handle.Fd(), sub, true, false);
    }
}

bool TFolderWalk::Tick()
{
    if (m_stopped) return false;
    // Only every 16th entry asks keepGoing (16, 32, ...), and TAskEvery thins those calls out
    // further to one per 20 ms.
    if ((++m_entries & 15) == 0 && !m_keepGoing()) m_stopped = true;
    return !m_stopped;
}

} // namespace quorvex

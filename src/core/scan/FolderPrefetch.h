#pragma once
// Folders of a walk read ahead of it by helper threads, so the system calls that fetch entries
// and their metadata run beside the building of records. The walk still takes every folder in
// its own order and gets each exactly as a reader on its own thread would have listed it; a
// folder no helper has started yet the walk reads itself, so it never waits for work that has
// not begun.

#include "platform/FolderReader.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace quorvex
{

// One folder read whole: how opening it went, its entries in the system's order with their names
// back to back in one run (no allocation per name), and the error that stopped the reading after
// those entries, if any.
struct TReadFolder {
    struct TEntry : TEntryFacts {
        uint32_t NameAt = 0;
        uint32_t NameLength = 0;
    };

    TFolderReader::TOpenResult Result = TFolderReader::Missing;
    int Error = 0;
    std::vector<TEntry> Entries;
    std::string Names;
    std::exception_ptr Failure;

    // Entry i, its name copied into the buffer entry already holds.
    void Get(size_t i, TFolderEntry& entry) const
    {
        const TEntry& e = Entries[i];
        static_cast<TEntryFacts&>(entry) = e;
        entry.Name.assign(Names, e.NameAt, e.NameLength);
    }
};

class TFolderPrefetch
{
public:
    // Whether the walk enters a subfolder it met; only those are read ahead.
    using TEnters = std::function<bool(const TFolderEntry&)>;

    // root: the walk's path of its first folder ("" for the file system's root), opened through
    // a symbolic link as the walk opens it. A subfolder's path is its folder's + "/" + name.
    TFolderPrefetch(const std::string& root, int helpers, TEnters enters);
    ~TFolderPrefetch();
    TFolderPrefetch(const TFolderPrefetch&) = delete;
    TFolderPrefetch& operator=(const TFolderPrefetch&) = delete;

    enum TTake {
        Taken,   // a helper read the folder
        Yours,   // no helper has started it: the walk reads it and hands over its subfolders
        GivenUp, // waiting returned false while a helper was still at it
    };
    // The folder at path. While a helper is still reading it, waiting runs now and then; when
    // it returns false, the walk gives up.
    TTake Take(const std::string& path, TReadFolder& folder, const std::function<bool()>& waiting);
    // The subfolders met in a folder the walk read itself, in the order they were listed.
    void Walked(const std::string& path, const std::vector<TFolderEntry>& subfolders);

private:
    enum class TState { Queued, Reading, Done };
    struct TSlot {
        TState State = TState::Queued;
        bool Awaited = false; // the walk waits for it
        TReadFolder Folder;
    };

    void Help();
    // Whether the subfolder was queued. Called with the lock held.
    bool Queue(const std::string& path, const TFolderEntry& entry);

    const std::string m_root;
    const TEnters m_enters;
    std::mutex m_mutex;
    std::condition_variable m_work; // the helpers wait here
    std::condition_variable m_done; // the walk waits here
    std::unordered_map<std::string, TSlot> m_slots;
    std::vector<std::string> m_queue; // the walk takes the last first
    size_t m_held = 0;                // entries read ahead and not taken yet
    bool m_stop = false;
    std::vector<std::thread> m_helpers;
};

} // namespace quorvex

#include "scan/FolderPrefetch.h"

#include <chrono>
#include <climits>
#include <system_error>

namespace quorvex
{

namespace
{

// Entries held for the walk before the helpers pause: a few megabytes, far ahead of the walk.
constexpr size_t MaxHeld = 64 * 1024;

TReadFolder ReadWholeFolder(const std::string& path, bool followLink)
{
    TReadFolder folder;
    TFolderReader reader(path.empty() ? std::string("/") : path, followLink);
    folder.Result = reader.Result();
    folder.Error = reader.Error();
    try {
        folder.Entries.reserve(32);
        folder.Names.reserve(512);
        TFolderEntry entry;
        while (reader.Next(entry)) {
            TReadFolder::TEntry& e = folder.Entries.emplace_back();
            static_cast<TEntryFacts&>(e) = entry;
            e.NameAt = uint32_t(folder.Names.size());
            e.NameLength = uint32_t(entry.Name.size());
            folder.Names += entry.Name;
        }
    } catch (...) {
        folder.Failure = std::current_exception();
    }
    return folder;
}

} // namespace

TFolderPrefetch::TFolderPrefetch(const std::string& root, int helpers, TEnters enters)
    : m_root(root), m_enters(std::move(enters))
{
    m_slots.emplace(root, TSlot{});
    m_queue.push_back(root);
    try {
        m_helpers.reserve(size_t(helpers));
        for (int i = 0; i < helpers; ++i)
            m_helpers.emplace_back([this] { Help(); });
    } catch (...) { // no thread to be had: the walk reads more itself
    }
}

TFolderPrefetch::~TFolderPrefetch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

// The walk goes through a folder's subfolders from the last listed to the first, so the callers
// queue them in the order listed and the last goes on top.
bool TFolderPrefetch::Queue(const std::string& path, const TFolderEntry& entry)
{
    if (!entry.IsDirectory || !m_enters(entry)) return false;
    std::string child = path + "/" + entry.Name;
    // A path the system would refuse is left to the walk, which opens folders by descriptor.
    if (child.size() >= PATH_MAX) return false;
    if (!m_slots.try_emplace(child).second) return false;
    m_queue.push_back(std::move(child));
    return true;
}

void TFolderPrefetch::Help()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stop || (!m_queue.empty() && m_held < MaxHeld); });
        if (m_stop) return;
        const std::string path = std::move(m_queue.back());
        m_queue.pop_back();
        const auto it = m_slots.find(path);
        if (it == m_slots.end() || it->second.State != TState::Queued) continue; // the walk's
        TSlot& slot = it->second; // stays in place while the walk waits for it
        slot.State = TState::Reading;
        lock.unlock();
        TReadFolder folder = ReadWholeFolder(path, path == m_root);
        lock.lock();
        bool queued = false;
        try {
            if (!folder.Failure) { // else the walk ends there
                TFolderEntry entry;
                for (size_t i = 0; i < folder.Entries.size(); ++i)
                    if (folder.Entries[i].IsDirectory) {
                        folder.Get(i, entry);
                        queued = Queue(path, entry) || queued;
                    }
            }
        } catch (...) {
            folder.Failure = std::current_exception();
        }
        m_held += folder.Entries.size() + 1;
        slot.Folder = std::move(folder);
        slot.State = TState::Done;
        // Each thread is woken only by what it waits for: a wake-up is a system call.
        if (slot.Awaited) m_done.notify_one();
        if (queued) m_work.notify_one();
    }
}

TFolderPrefetch::TTake TFolderPrefetch::Take(const std::string& path, TReadFolder& folder,
                                             const std::function<bool()>& waiting)
{
    std::unique_lock lock(m_mutex);
    const auto it = m_slots.find(path);
    if (it == m_slots.end()) return Yours;
    TSlot& slot = it->second;
    if (slot.State == TState::Queued) {
        slot.State = TState::Reading;
        return Yours;
    }
    slot.Awaited = true;
    while (slot.State != TState::Done) {
        m_done.wait_for(lock, std::chrono::milliseconds(10));
        if (slot.State == TState::Done) break;
        lock.unlock();
        const bool wait = waiting();
        lock.lock();
        if (!wait) return GivenUp;
    }
    folder = std::move(slot.Folder);
    const bool full = m_held >= MaxHeld;
    m_held -= folder.Entries.size() + 1;
    m_slots.erase(path);
    if (full && m_held < MaxHeld) m_work.notify_all();
    return Taken;
}

void TFolderPrefetch::Walked(const std::string& path, const std::vector<TFolderEntry>& subfolders)
{
    bool queued = false;
    {
        std::lock_guard lock(m_mutex);
        m_slots.erase(path);
        for (const TFolderEntry& entry : subfolders)
            queued = Queue(path, entry) || queued;
    }
    if (queued) m_work.notify_all();
}

} // namespace quorvex

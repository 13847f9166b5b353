#pragma once
// Runs a search worker (the normal search or the duplicates search) on a thread of its own.
// The running mark is set while it runs; its end is handed to the main thread through the
// host.

#include "catalog/CatalogContext.h"
#include "catalog/TreeNode.h"
#include "search/DuplicatesWorker.h"
#include "search/SearchHost.h"
#include "search/SearchWorker.h"

#include <functional>
#include <thread>
#include <utility>

namespace quorvex
{

// The worker's hook for an item taken into the user list, when its walk has one.
template <typename TWorker> std::function<void(TTreeNode*)> ItemTakenHook(TWorker& worker)
{
    if constexpr (requires(TTreeNode * node) { worker.ItemTaken(node); })
        return [&worker](TTreeNode* node) { worker.ItemTaken(node); };
    else
        return {};
}

template <typename TWorker> class TWorkerThread
{
public:
    // host must run Post work on the main thread (TQueuedSearchHost, TQtSearchHost). The
    // arguments after host are the worker's own after its tree, list and host.
    template <typename... TRest>
    TWorkerThread(TCatalogTree& tree, TFoundList& list, ISearchHost& host, TRest&&... rest)
        : m_mark(tree.Context().Search), m_host(host),
          m_worker(tree, list, host, std::forward<TRest>(rest)...)
    {
    }
    // Destroy it once onEnd has run: a worker still waiting for the main thread cannot end
    // while the main thread waits here.
    ~TWorkerThread()
    {
        m_worker.RequestStop();
        if (m_thread.joinable()) m_thread.join();
        if (m_running) {
            m_running = false;
            m_mark.Cancel = nullptr;
            m_mark.ItemTaken = nullptr;
            m_mark.Running = false;
        }
    }
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    TWorker& Worker() { return m_worker; }

    // Main thread. onEnd runs on the main thread once the worker has ended, after the
    // running mark was cleared.
    void Start(std::function<void(const TSearchOutcome&)> onEnd)
    {
        if (m_running) return;
        m_onEnd = std::move(onEnd);
        m_running = true;
        m_mark.Running = true;
        m_mark.Cancel = [this] { Cancel(); };
        m_mark.ItemTaken = ItemTakenHook(m_worker);
        m_thread = std::thread([this] {
            m_worker.Run();
            m_host.Post([this] { Finish(); });
        });
    }
    void Cancel() { m_worker.RequestStop(); }
    bool Running() const { return m_running; }

private:
    void Finish()
    {
        if (m_thread.joinable()) m_thread.join();
        if (!m_running) return;
        m_running = false;
        m_mark.Cancel = nullptr;
        m_mark.ItemTaken = nullptr;
        m_mark.Running = false;
        if (m_onEnd) m_onEnd(m_worker.Outcome());
    }

    TSearchMark& m_mark;
    ISearchHost& m_host;
    TWorker m_worker;
    std::thread m_thread;
    bool m_running = false;
    std::function<void(const TSearchOutcome&)> m_onEnd;
};

using TSearchThread = TWorkerThread<TSearchWorker>;
using TDuplicatesThread = TWorkerThread<TDuplicatesWorker>;

// Runs a search on the calling thread with loads and releases done in place.
TSearchOutcome RunSearchHere(TSearchWorker& worker);

} // namespace quorvex

/*
 * Carries work from the search worker thread to the main thread. CallOnMain wraps any host so that
 * an exception thrown by the work is thrown again on the worker thread. TQueuedSearchHost keeps a
 * mutex-guarded deque that the main thread drains in ServeUntil or ServePending. Its Call queues a
 * task holding a pointer to a local done flag and blocks until the main thread sets that flag;
 * Post queues a task without a flag and returns at once. TQtSearchHost sends work through Qt
 * queued invocations instead, blocking for Call, and tells ThreadSanitizer about each hand-over
 * between the threads.
 */
#include "search/SearchHost.h"

#include <QThread>

#include <exception>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUORVEX_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(QUORVEX_TSAN)
#include <sanitizer/tsan_interface.h>
#endif

namespace quorvex
{

namespace
{
// Qt's queued calls synchronise inside Qt, which a ThreadSanitizer build does not see into;
// the hand-over between the threads is told to it here, so that it reports real races only.
#if defined(__SANITIZE_THREAD__) || defined(QUORVEX_TSAN)
void HandOver(void* sync)
{
    __tsan_release(sync);
}
void TakeOver(void* sync)
{
    __tsan_acquire(sync);
}
#else
void HandOver(void*) {}
void TakeOver(void*) {}
#endif
} // namespace

void CallOnMain(ISearchHost& host, const std::function<void()>& work)
{
    std::exception_ptr error;
    // The work is wrapped so it never throws into Call. error is captured by reference, which
    // holds because Call returns only after the work has run.
    host.Call([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    });
    if (error) std::rethrow_exception(error);
}

void TQueuedSearchHost::Call(const std::function<void()>& work)
{
    std::unique_lock lock(m_mutex);
    bool done = false;
    // done lives in this stack frame; the main thread writes through the pointer before this
    // function can return, because the wait below needs done to be true.
    m_tasks.push_back({work, &done});
    m_queued.notify_all();
    m_finished.wait(lock, [&] { return done; });
}

void TQueuedSearchHost::Post(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_tasks.push_back({std::move(work), nullptr});
    m_queued.notify_all();
}

bool TQueuedSearchHost::RunOne(std::unique_lock<std::mutex>& lock)
{
    if (m_tasks.empty()) return false;
    TTask task = std::move(m_tasks.front());
    m_tasks.pop_front();
    // The lock is released while the work runs, so other threads can queue work in the meantime.
    lock.unlock();
    task.Work();
    lock.lock();
    // done is set under the mutex, the same mutex the waiting Call's predicate reads it under.
    if (task.Done) {
        *task.Done = true;
        m_finished.notify_all();
    }
    return true;
}

void TQueuedSearchHost::ServeUntil(const std::function<bool()>& done)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        while (RunOne(lock)) {
        }
        lock.unlock();
        // done() runs without the lock, so it may call Post or Wake, which take m_mutex, without
        // deadlocking.
        const bool finished = done();
        lock.lock();
        // Returns only when done() is true and the queue is empty, so work posted at the end of a
        // search still runs.
        if (finished && m_tasks.empty()) return;
        m_queued.wait(lock, [&] { return !m_tasks.empty() || m_woken; });
        // Reset so the next wait blocks until new work arrives or Wake is called again.
        m_woken = false;
    }
}

void TQueuedSearchHost::ServePending()
{
    std::unique_lock lock(m_mutex);
    while (RunOne(lock)) {
    }
}

void TQueuedSearchHost::Wake()
{
    std::lock_guard lock(m_mutex);
    m_woken = true;
    m_queued.notify_all();
}

void TQtSearchHost::Call(const std::function<void()>& work)
{
    // On the object's own thread a blocking queued call would deadlock, so the work runs directly.
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    // The HandOver/TakeOver pairs order the worker's writes before the main thread runs the work,
    // and the work's writes before the worker goes on.
    HandOver(this);
    QMetaObject::invokeMethod(
        this,
        [this, &work] {
            TakeOver(this);
            work();
            HandOver(this);
        },
        Qt::BlockingQueuedConnection);
    TakeOver(this);
}

void TQtSearchHost::Post(std::function<void()> work)
{
    // The caller does not wait, so there is no TakeOver after the post.
    HandOver(this);
    QMetaObject::invokeMethod(
        this,
        [this, work = std::move(work)] {
            TakeOver(this);
            work();
        },
        Qt::QueuedConnection);
}

} // namespace quorvex

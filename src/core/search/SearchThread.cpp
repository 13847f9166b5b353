/*
 * Runs a search or duplicates worker on the calling thread, setting the tree's search mark
 * (running flag, cancel hook and item-taken hook) before Run and clearing it before the outcome is
 * returned.
 */
#include "search/SearchThread.h"

namespace quorvex
{

namespace
{

template <typename TWorker> TSearchOutcome RunHere(TWorker& worker)
{
    TSearchMark& mark = worker.Tree().Context().Search;
    mark.Running = true;
    mark.Cancel = [&worker] { worker.RequestStop(); };
    mark.ItemTaken = ItemTakenHook(worker);
    worker.Run();
    mark.Cancel = nullptr;
    mark.ItemTaken = nullptr;
    mark.Running = false;
    return worker.Outcome();
}

} // namespace

TSearchOutcome RunSearchHere(TSearchWorker& worker)
{
    return RunHere(worker);
}

TSearchOutcome RunDuplicatesHere(TDuplicatesWorker& worker)
{
    return RunHere(worker);
}

} // namespace quorvex

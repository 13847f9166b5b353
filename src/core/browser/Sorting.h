#pragma once
// Ordering of item lists: one comparison for every list (kinds, archives among files or
// folders, the back item first) and one stable sort that can be interrupted.

#include "catalog/ItemRecords.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace quorvex
{

struct TSortContext {
    int Key = 1; // a field number of the item texts
    bool Reverse = false;
    bool ArchivesAsFolders = true; // "Sort archive files as folders (default as files)"
    // Lists of mixed kinds whose columns show other fields for disks (the result lists): the
    // key of disks; -1: Key.
    int DiskKey = -1;
    int KeyOf(const TItemRec* rec) const;
};

// Negative, zero or positive under the context.
int CompareItems(const TItemRec* a, const TItemRec* b, const TSortContext& context);

// Stable. cancelRequested is asked between steps; when it says yes the sort stops with every
// item still in the list, partly ordered. Returns false when it was stopped.
bool SortList(std::vector<TItemRec*>& list, const TSortContext& context,
              const std::function<bool()>& cancelRequested = {});

// The sort under SortList, for any entries and comparison (negative, zero or positive):
// bottom-up merges, stable, and after every merge the list holds each entry once, so
// stopping anywhere leaves a complete list. Returns false when cancelRequested stopped it.
template <typename T, typename Compare>
bool StableSortSteps(std::vector<T>& entries, Compare&& compare,
                     const std::function<bool()>& cancelRequested = {})
{
    const size_t n = entries.size();
    if (n < 2) return true;
    std::vector<T> buffer(entries);
    T* src = entries.data();
    T* dst = buffer.data();
    bool completed = true;
    for (size_t width = 1; width < n && completed; width *= 2) {
        size_t lo = 0;
        for (; lo < n; lo += 2 * width) {
            if (cancelRequested && cancelRequested()) {
                completed = false;
                break;
            }
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                dst[k++] = compare(src[j], src[i]) < 0 ? src[j++] : src[i++];
            while (i < mid)
                dst[k++] = src[i++];
            while (j < hi)
                dst[k++] = src[j++];
        }
        if (lo < n) std::copy(src + lo, src + n, dst + lo);
        std::swap(src, dst);
    }
    if (src != entries.data()) entries.swap(buffer);
    return completed;
}

// Reverses the order; a back item at the top stays there.
void ReverseList(std::vector<TItemRec*>& list);

// Case-insensitive comparison by the system's collation.
int CompareTexts(const QString& a, const QString& b);

} // namespace quorvex

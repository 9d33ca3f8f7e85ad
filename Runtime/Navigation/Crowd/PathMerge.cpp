/*
 * Splices a list of visited polygons into an existing path, in place, and returns the new count.
 * Each merge finds a polygon that both lists share and joins them there; without one the path
 * stays as it was. When the result would exceed capacity, its far end is cut.
 */
#include "Runtime/Navigation/Crowd/PathMerge.h"

#include <algorithm>
#include <cstring>

namespace
{
// The smallest visited index holding ref, -1 when absent.
int FirstVisitedIndex(PolyRef ref, const PolyRef* visited, int visitedCount)
{
    for (int j = 0; j < visitedCount; ++j)
        if (visited[j] == ref)
            return j;
    return -1;
}

// The last path index whose polygon was visited (scanning from the end), with its visited index.
bool LastSharedFromEnd(const PolyRef* path, int count, const PolyRef* visited, int visitedCount, int& i, int& j)
{
    for (i = count - 1; i >= 0; --i)
    {
        j = FirstVisitedIndex(path[i], visited, visitedCount);
        if (j >= 0)
            return true;
    }
    return false;
}
} // namespace

int MergePathStartMoved(PolyRef* path, int count, int capacity, const PolyRef* visited, int visitedCount)
{
    int i = 0, j = 0;
    if (!LastSharedFromEnd(path, count, visited, visitedCount, i, j))
        return count;
    // The visited list goes in reversed, so its last polygon becomes the path's first: path A B C
    // D with visited A B E shares B and becomes E B C D.
    const int req = std::min(visitedCount - j, capacity);
    int keep = std::max(0, count - std::min(i + 1, count));
    keep = std::min(keep, capacity - req);
    if (keep > 0)
        std::memmove(path + req, path + i + 1, sizeof(PolyRef) * keep);
    for (int k = 0; k < req; ++k)
        path[k] = visited[visitedCount - 1 - k];
    return req + std::max(0, keep);
}

int MergePathEndMoved(PolyRef* path, int count, int capacity, const PolyRef* visited, int visitedCount)
{
    for (int i = 0; i < count; ++i)
    {
        const int j = FirstVisitedIndex(path[i], visited, visitedCount);
        if (j < 0)
            continue;
        // Path A B C with visited C D becomes A B C D. Whatever followed the shared polygon is
        // overwritten or falls outside the new count.
        const int copied = std::max(0, std::min(visitedCount - (j + 1), capacity - (i + 1)));
        if (copied > 0)
            std::memcpy(path + i + 1, visited + j + 1, sizeof(PolyRef) * copied);
        return i + 1 + copied;
    }
    return count;
}

int MergePathStartShortcut(PolyRef* path, int count, int capacity, const PolyRef* visited, int visitedCount)
{
    int i = 0, j = 0;
    if (!LastSharedFromEnd(path, count, visited, visitedCount, i, j) || j == 0)
        return count;
    const int kept = std::max(0, std::min(count - i, capacity - j));
    // The tail must move before the visited prefix is written: path A B C D with visited A X D
    // becomes A X D.
    std::memmove(path + j, path + i, sizeof(PolyRef) * kept);
    std::memcpy(path, visited, sizeof(PolyRef) * j);
    return j + kept;
}

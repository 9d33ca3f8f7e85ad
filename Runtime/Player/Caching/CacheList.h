#pragma once
// The caches found on disk: one per folder under the cache root (name order, "Temp" left out),
// built on first request and kept for the run. A folder whose expiration time has passed is deleted
// while the list is built. Main thread.
#include <memory>
#include <vector>

class Cache;

typedef std::vector<std::unique_ptr<Cache>> CacheList;

// scan starts each cache's folder scan (ready once done); without it each is ready at once.
void BuildCacheList(CacheList& list, bool scan);
const CacheList& GetCacheList();
// Forgets the list (a named cache was cleaned, or the engine is reset); the next request builds it again.
void ClearCacheList();

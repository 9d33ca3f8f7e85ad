#pragma once
// The process-wide map from instance id to live object. Changes happen under the object-map lock
// (LockObjectMap); the main thread looks ids up without the lock while the loading thread registers
// the objects it loads: Lookup is a sequence-checked read that tries again when a change overlapped it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Object;

enum : int
{
    // No object has this id; it marks an empty bucket.
    kInstanceIDMapEmptyKey = -1,
    // Never an object's id either; maps of ids that leave markers (the collector's) erase with it.
    kInstanceIDMapDeletedKey = -2,
    kInstanceIDMapInitialBuckets = 0x20000,
};

// Ids are handed out two apart (run-time ones counting down from -12), so the id itself, with its bits
// above the initial table's 17 folded in, puts neighbouring ids in neighbouring even buckets: the live
// objects share cache lines and pages. A mixing hash would spread even a small map over the whole table.
struct InstanceIDHash
{
    size_t operator()(int instanceID) const
    {
        const uint32_t h = static_cast<uint32_t>(instanceID);
        return h ^ ((h >> 17) << 1);
    }
};

// An open-addressed table with linear probing over InstanceIDHash, kept at most half full: an id that
// is not there (odd, or freed) stops at an empty bucket at once. Erasing
// shifts the entries behind the freed bucket back instead of leaving a marker, so a destroyed id costs
// no more to miss than one never used. Erasing during iteration is not supported.
// Threads: insert and erase are made by one thread at a time (the object-map lock); Lookup may run
// beside them on the main thread (other threads look up under the lock). A change makes the version
// odd while it writes; a lookup that saw an odd version, or a different one after its probe, probes
// again. A table outgrown while the main thread may be probing it is kept until the main thread next
// changes the map. find and the iterators are for the lock's holder.
class InstanceIDMap
{
  public:
    typedef std::pair<int, Object*> value_type;

    template <class Entry> class Iterator
    {
      public:
        Iterator(Entry* at, Entry* end) : m_At(at), m_End(end) { SkipEmpty(); }
        // An iterator converts to a const_iterator.
        template <class Other>
        Iterator(const Iterator<Other>& other) : m_At(other.Position()), m_End(other.EndPosition())
        {
        }
        Entry& operator*() const { return *m_At; }
        Entry* operator->() const { return m_At; }
        Iterator& operator++()
        {
            ++m_At;
            SkipEmpty();
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_At == other.m_At; }
        bool operator!=(const Iterator& other) const { return m_At != other.m_At; }
        Entry* Position() const { return m_At; }
        Entry* EndPosition() const { return m_End; }

      private:
        void SkipEmpty()
        {
            while (m_At != m_End && m_At->first == kInstanceIDMapEmptyKey)
                ++m_At;
        }
        Entry* m_At;
        Entry* m_End;
    };
    typedef Iterator<value_type> iterator;
    typedef Iterator<const value_type> const_iterator;

    // Room for `buckets` (rounded up to a power of two, at least 2) before the first growth.
    explicit InstanceIDMap(size_t buckets = kInstanceIDMapInitialBuckets);
    ~InstanceIDMap();
    InstanceIDMap(const InstanceIDMap&) = delete;
    InstanceIDMap& operator=(const InstanceIDMap&) = delete;

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t bucket_count() const { return Mask() + 1; }

    iterator begin() { return iterator(Buckets(), Buckets() + bucket_count()); }
    iterator end() { return iterator(Buckets() + bucket_count(), Buckets() + bucket_count()); }
    const_iterator begin() const { return const_iterator(Buckets(), Buckets() + bucket_count()); }
    const_iterator end() const { return const_iterator(Buckets() + bucket_count(), Buckets() + bucket_count()); }

    // The object of an id, null when none; the lookup of every dereference.
    Object* Lookup(int instanceID) const
    {
        if (instanceID == kInstanceIDMapEmptyKey)
            return nullptr;
        Object* object;
        if (ProbeUnchanged(m_Version.load(std::memory_order_acquire), instanceID, object))
            return object;
        return LookupAfterChange(instanceID);
    }
    iterator find(int instanceID);
    const_iterator find(int instanceID) const;
    // Keeps an entry that is already there; the bool says whether the value went in. The empty key is
    // refused (end, false).
    std::pair<iterator, bool> insert(const value_type& value);
    void erase(iterator position);

  private:
    // The lock's holder reads them plainly.
    value_type* Buckets() const { return m_Buckets.load(std::memory_order_relaxed); }
    size_t Mask() const { return m_Mask.load(std::memory_order_relaxed); }
    size_t Bucket(int instanceID) const { return InstanceIDHash()(instanceID) & Mask(); }
    size_t FindIndex(int instanceID) const;
    // One probe of the table as it stands after `version` was read: the object (or null) in `object`, and
    // whether no change overlapped the probe. The mask is read before the buckets and a growth stores them
    // the other way round, so the mask never spans more than the buckets read. Every read is an acquire
    // load: the version read after them is the one they saw at the latest.
    bool ProbeUnchanged(uint32_t version, int instanceID, Object*& object) const
    {
        const size_t mask = m_Mask.load(std::memory_order_acquire);
        const value_type* buckets = m_Buckets.load(std::memory_order_acquire);
        object = nullptr;
        size_t i = InstanceIDHash()(instanceID) & mask;
        for (size_t probes = 0; probes <= mask; ++probes, i = (i + 1) & mask)
        {
            const int key = __atomic_load_n(&buckets[i].first, __ATOMIC_ACQUIRE);
            if (key != instanceID && key != kInstanceIDMapEmptyKey)
                continue;
            if (key == instanceID)
                object = __atomic_load_n(&buckets[i].second, __ATOMIC_ACQUIRE);
            break;
        }
        return (version & 1u) == 0 && m_Version.load(std::memory_order_relaxed) == version;
    }
    // Lookup's probe again, once no change overlaps it.
    Object* LookupAfterChange(int instanceID) const;
    void BeginChange();
    void EndChange();
    void StoreEntry(size_t index, const value_type& value);
    void Grow();
    void FreeRetiredBuckets();

    std::atomic<uint32_t> m_Version{0};
    std::atomic<value_type*> m_Buckets{nullptr};
    std::atomic<size_t> m_Mask{0};
    size_t m_Size = 0;
    // Outgrown buckets the main thread may still be probing.
    std::vector<value_type*> m_Retired;
};

// Null before start-up and after Object::StaticDestroy. The variable is read inline by
// Object::IDToPointer, the lookup behind every dereference; only Create/DestroyInstanceIDMap set it.
extern InstanceIDMap* g_InstanceIDMap;
InstanceIDMap* GetInstanceIDMap();

#pragma once
// The process-wide map from instance id to live object. Changes happen under the object-map lock
// (LockObjectMap); the main thread reads it without the lock.
#include <cstddef>
#include <cstdint>
#include <utility>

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
    size_t bucket_count() const { return m_Mask + 1; }

    iterator begin() { return iterator(m_Buckets, m_Buckets + bucket_count()); }
    iterator end() { return iterator(m_Buckets + bucket_count(), m_Buckets + bucket_count()); }
    const_iterator begin() const { return const_iterator(m_Buckets, m_Buckets + bucket_count()); }
    const_iterator end() const { return const_iterator(m_Buckets + bucket_count(), m_Buckets + bucket_count()); }

    // The object of an id, null when none; the lookup of every dereference.
    Object* Lookup(int instanceID) const
    {
        if (instanceID == kInstanceIDMapEmptyKey)
            return nullptr;
        for (size_t i = Bucket(instanceID);; i = (i + 1) & m_Mask)
        {
            const value_type& entry = m_Buckets[i];
            if (entry.first == instanceID)
                return entry.second;
            if (entry.first == kInstanceIDMapEmptyKey)
                return nullptr;
        }
    }
    iterator find(int instanceID);
    const_iterator find(int instanceID) const;
    // Keeps an entry that is already there; the bool says whether the value went in. The empty key is
    // refused (end, false).
    std::pair<iterator, bool> insert(const value_type& value);
    void erase(iterator position);

  private:
    size_t Bucket(int instanceID) const { return InstanceIDHash()(instanceID) & m_Mask; }
    size_t FindIndex(int instanceID) const;
    void Grow();

    value_type* m_Buckets = nullptr;
    size_t m_Mask = 0;
    size_t m_Size = 0;
};

// Null before start-up and after Object::StaticDestroy.
InstanceIDMap* GetInstanceIDMap();

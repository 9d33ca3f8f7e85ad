#pragma once
// The key of one animated property of a legacy clip, and the map that numbers the distinct keys of all
// clips an Animation plays. The texts are borrowed from the clips' curves: a map lives only while the
// clips it was filled from stay unchanged (one rebuild of the component's targets).
#include <cstddef>
#include <cstdint>
#include <vector>

struct CurveID
{
    const char* path = "";      // below the animated root; "" is the root itself
    int classID = -1;           // 4 for the three transform curve kinds
    const char* attribute = ""; // "m_LocalPosition", ..., or a float property path
    int scriptInstanceID = 0;   // the script of a script property, else 0
    uint32_t hash = 0;          // HashCurveID; never 0 or 1

    CurveID() = default;
    CurveID(const char* curvePath, int curveClassID, const char* curveAttribute, int script, uint32_t curveHash)
        : path(curvePath), classID(curveClassID), attribute(curveAttribute), scriptInstanceID(script), hash(curveHash)
    {
    }
    bool operator==(const CurveID& other) const;
};

// ELF hashes of path and attribute combined; the class id and the script do not enter it, so one path
// and attribute under two class ids hash alike.
uint32_t HashCurveID(const char* path, const char* attribute);

// Numbers ids 0, 1, 2, ... in order of first insertion; ids are never removed. Open addressing over a
// power-of-two bucket count (at least 32) with triangular probing; it grows to keep at most half the
// buckets full. The empty bucket has hash 0 (and class id -1), which no id has.
class CurveIDMap
{
  public:
    // Room for `expectedCount` ids without growing.
    explicit CurveIDMap(int expectedCount = 0);
    // The id's index, inserting it with the next index when absent.
    int Insert(const CurveID& id);
    // -1 when absent.
    int Find(const CurveID& id) const;
    int GetCount() const { return m_Count; }
    int GetBucketCount() const { return static_cast<int>(m_Buckets.size()); }

    template <class Visit> void ForEach(Visit visit) const
    {
        for (const Entry& entry : m_Buckets)
            if (entry.id.hash > 1)
                visit(entry.id, entry.index);
    }

  private:
    struct Entry
    {
        CurveID id;
        int index = -1;
    };
    // The bucket holding the id, or the empty bucket where it would go.
    size_t Probe(const CurveID& id) const;
    void Rehash(size_t bucketCount);
    static size_t BucketsFor(size_t count);

    std::vector<Entry> m_Buckets;
    int m_Count = 0;
};

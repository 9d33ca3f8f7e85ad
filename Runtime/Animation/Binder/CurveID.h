#pragma once
// The key of one animated property of a legacy clip, and the map that numbers the distinct keys of all
// clips an Animation plays. The texts are borrowed from the clips' curves: a map lives only while the
// clips it was filled from stay unchanged (one rebuild of the component's targets).
#include <cstddef>
#include <cstdint>
#include <unordered_map>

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

// Numbers ids 0, 1, 2, ... in order of first insertion; ids are never removed.
class CurveIDMap
{
  public:
    explicit CurveIDMap(int expectedCount = 0);
    // The id's index, inserting it with the next index when absent.
    int Insert(const CurveID& id);
    // -1 when absent.
    int Find(const CurveID& id) const;
    int GetCount() const { return static_cast<int>(m_Map.size()); }

    template <class Visit> void ForEach(Visit visit) const
    {
        for (const auto& entry : m_Map)
            visit(entry.first, entry.second);
    }

  private:
    struct Hasher
    {
        size_t operator()(const CurveID& id) const { return id.hash; }
    };
    std::unordered_map<CurveID, int, Hasher> m_Map;
};

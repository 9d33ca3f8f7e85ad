#pragma once
// The point paths of a 2D polygon collider, in the collider's local units. Serialized by its owner
// under "m_Paths". A new polygon is the square (-1, -1), (-1, 1), (1, 1), (1, -1).
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"

class Polygon2D
{
  public:
    typedef std::vector<Vector2f> Path;

    Polygon2D() { Reset(); }

    void Reset();
    void Clear() { m_Paths.clear(); }
    void SetPoints(const Vector2f* points, size_t count);
    void SetPathCount(size_t count);
    size_t GetPathCount() const { return m_Paths.size(); }
    const Path& GetPath(size_t index) const { return m_Paths[index]; }
    // Out of range (negative, or at or past the count) is refused with an error; index 0 of an
    // empty polygon makes the first path.
    void SetPath(int index, const Path& path);

    std::vector<Path>& GetPaths() { return m_Paths; }
    const std::vector<Path>& GetPaths() const { return m_Paths; }

  private:
    std::vector<Path> m_Paths;
};

/*
 * Stores polygon outlines as a list of point paths, with no check of their shape or point count.
 */
#include "Runtime/TexturesText/Sprites/Polygon2D.h"

#include "Runtime/Foundation/Log/LogAssert.h"

void Polygon2D::Reset()
{
    m_Paths.assign(1, Path{Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)});
}

void Polygon2D::SetPoints(const Vector2f* points, size_t count)
{
    // Replaces all paths with one; null points give a single empty path, whatever the count.
    m_Paths.assign(1, points ? Path(points, points + count) : Path());
}

void Polygon2D::SetPathCount(size_t count)
{
    // Added paths start empty; surplus ones are dropped from the end.
    m_Paths.resize(count);
}

void Polygon2D::SetPath(int index, const Path& path)
{
    if (index == 0 && m_Paths.empty())
        m_Paths.emplace_back();
    if (index < 0 || size_t(index) >= m_Paths.size())
    {
        NORVO_ERROR("Failed setting path. Index is out of bounds.");
        return;
    }
    m_Paths[size_t(index)] = path;
}

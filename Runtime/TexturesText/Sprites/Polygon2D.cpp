#include "Runtime/TexturesText/Sprites/Polygon2D.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"

void Polygon2D::Reset()
{
    m_Paths.assign(1, Path{Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)});
}

void Polygon2D::SetPoints(const Vector2f* points, size_t count)
{
    m_Paths.assign(1, points ? Path(points, points + count) : Path());
}

void Polygon2D::SetPathCount(size_t count)
{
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

void Polygon2D::GenerateFromSprite(const Sprite& sprite, const Vector2f& offset, float detail, int alphaTolerance,
                                   bool holeDetection)
{
    m_Paths.clear();
    const uint8_t tolerance = uint8_t(alphaTolerance < 0 ? 0 : alphaTolerance > 255 ? 255 : alphaTolerance);
    sprite.GenerateOutline(detail, tolerance, holeDetection, *this, 0);
    if (offset.x == 0 && offset.y == 0)
        return;
    for (Path& path : m_Paths)
        for (Vector2f& point : path)
        {
            point.x += offset.x;
            point.y += offset.y;
        }
}

// The sprite side of tight meshes and outlines: the pixels of the sprite's rectangle go to the sprite
// mesh generator, and what comes back is turned into sprite units around the pivot.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/TexturesText/Sprites/Polygon2D.h"
#include "Runtime/TexturesText/Sprites/Sprite.h"
#include "Runtime/TexturesText/Sprites/SpriteShapeRequest.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

// Works in pixels of a clamped region copied out of the texture; the conversion to sprite units
// comes after the generator has run. Each early return leaves every output as the caller passed
// it.
void Sprite::GenerateShape(Texture2D* texture, float pixelsToUnits, const SpriteRect& rect, const Vector2f& pivotOffset,
                           float detail, uint8_t alphaTolerance, bool holeDetection, uint32_t extrude,
                           Polygon2D* polygon, std::vector<SerializedSpriteVertex>* vertices,
                           std::vector<uint16_t>* indices, SpriteRect* tightRect, Vector4f* uvTransform)
{
    const auto generate = GetTexturesTextServices().generateSpriteShape;
    if (!texture || !generate)
        return;
    const int textureWidth = texture->GetDataWidth(), textureHeight = texture->GetDataHeight();
    // The pixel region, kept inside the texture on every side.
    const int x0 = std::max(0, int(std::floor(rect.x))), y0 = std::max(0, int(std::floor(rect.y)));
    // Rounded outwards so partly covered pixels are included: x 10.5 with width 20.2 gives columns
    // 10 to 30, 21 in all.
    const int x1 = std::min(int(std::ceil(rect.x + rect.width)), textureWidth);
    const int y1 = std::min(int(std::ceil(rect.y + rect.height)), textureHeight);
    // A rectangle wholly outside the texture would give a negative size; it becomes an empty
    // region instead.
    const int rw = std::max(0, x1 - x0), rh = std::max(0, y1 - y0);

    std::vector<ColorRGBA32> region;
    {
        // The whole top level is read and the region cut from it. The block ends the full copy's
        // life before the generator runs, so both are not held during tracing.
        std::vector<ColorRGBA32> whole(size_t(std::max(0, textureWidth)) * size_t(std::max(0, textureHeight)));
        if (whole.empty() || !texture->GetPixels32(0, whole.data()))
        {
            NORVO_ERROR("Sprite outline generation failed - could not read texture pixel data. Did you forget to "
                        "make the texture readable?");
            return;
        }
        region.resize(size_t(rw) * size_t(rh));
        for (int row = 0; row < rh; ++row)
            std::copy_n(whole.begin() + std::ptrdiff_t(size_t(y0 + row) * size_t(textureWidth) + size_t(x0)), rw,
                        region.begin() + std::ptrdiff_t(size_t(row) * size_t(rw)));
    }

    SpriteShapeRequest request;
    request.pixels = region.data();
    request.width = rw;
    request.height = rh;
    // The two scales run in opposite directions: a caller's 1 asks for the most points, the
    // generator's 0 keeps them all. So 0.75 becomes 0.25, values above 1 become 0, and a negative
    // value passes through as automatic.
    request.detail = detail >= 0 ? 1 - std::min(detail, 1.0f) : detail;
    request.alphaTolerance = alphaTolerance;
    request.holeDetection = holeDetection;
    // The minimum is taken while the value is still unsigned, so a huge extrude cannot turn
    // negative in the cast.
    request.extrude = extrude == 0 ? 1 : int(std::min<uint32_t>(extrude, 32));
    request.wantMesh = vertices && indices;
    SpriteShapeResult result;
    // For an empty region the result keeps its defaults, and the code below then writes no paths,
    // leaves the mesh arrays alone and gives a zero-sized tight rectangle.
    if (rw > 0 && rh > 0)
        generate(request, result);

    // The pivot in region pixels, and a region point in sprite units.
    const float p = pixelsToUnits;
    // The pivot offset counts from the rectangle's centre. A whole-pixel rectangle 32 wide with
    // offset -16 has cx 0, so its left edge lies at 0 units and, at 100 pixels per unit, its right
    // edge at 0.32.
    const float cx = float(rw) / 2 + pivotOffset.x - (rect.x - float(x0));
    const float cy = float(rh) / 2 + pivotOffset.y - (rect.y - float(y0));
    auto toUnits = [&](const Vector2f& point) { return Vector2f((point.x - cx) / p, (point.y - cy) / p); };

    // Undoes toUnits and adds the rectangle's origin. With p 100, cx 16 and rect.x 10, region
    // point 32 is at 0.16 units, and 0.16 * 100 + 26 gives texture pixel 42.
    if (uvTransform)
        *uvTransform = Vector4f(p, cx + rect.x, p, cy + rect.y);
    if (polygon)
    {
        polygon->SetPathCount(result.paths.size());
        for (size_t i = 0; i < result.paths.size(); ++i)
        {
            Polygon2D::Path path;
            path.reserve(result.paths[i].size());
            for (const Vector2f& point : result.paths[i])
                path.push_back(toUnits(point));
            polygon->GetPaths()[i].swap(path);
        }
    }
    // Indices are 16-bit: a mesh with more vertices than they address is refused, keeping the arrays.
    if (vertices && indices && !result.indices.empty() && result.vertices.size() <= 65536)
    {
        vertices->clear();
        indices->clear();
        // Reversed as a whole, which turns the winding of every triangle.
        for (auto it = result.indices.rbegin(); it != result.indices.rend(); ++it)
            indices->push_back(uint16_t(*it));
        // Vertices keep the generator's order, so the reversed indices still refer to the right
        // ones.
        for (const Vector2f& point : result.vertices)
        {
            const Vector2f position = toUnits(point);
            SerializedSpriteVertex vertex;
            vertex.position[0] = position.x;
            vertex.position[1] = position.y;
            vertex.position[2] = 0;
            // Placeholders: the real coordinates are derived later from the uv transform.
            vertex.uv[0] = vertex.uv[1] = 0;
            vertices->push_back(vertex);
        }
    }
    if (tightRect)
    {
        // Bounds are relative to the region, not the texture. Without outlines the rectangle
        // covers the whole region from (0, 0).
        if (result.hasBounds)
        {
            tightRect->x = result.bounds[0];
            tightRect->y = result.bounds[1];
            tightRect->width = result.bounds[2];
            tightRect->height = result.bounds[3];
        }
        else
        {
            *tightRect = SpriteRect();
            tightRect->width = float(rw);
            tightRect->height = float(rh);
        }
    }
}

void Sprite::GenerateOutline(float detail, uint8_t alphaTolerance, bool holeDetection, Polygon2D& polygon,
                             int extrude) const
{
    // Only a negative value selects the sprite's own extrude; 0 is passed on, and GenerateShape
    // raises it to 1. The null mesh pointers keep wantMesh false, so no mesh is requested.
    const uint32_t pixels = extrude < 0 ? m_Extrude : uint32_t(extrude);
    GenerateShape(m_RD.texture.Get(), m_PixelsToUnits, m_Rect, m_Offset, detail, alphaTolerance, holeDetection, pixels,
                  &polygon, nullptr, nullptr, nullptr, nullptr);
}

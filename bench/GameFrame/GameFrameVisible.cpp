#include "bench/GameFrame/GameFrameVisible.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace
{
struct Rect
{
    float left, bottom, right, top;
    bool Contains(const Rect& r) const
    {
        return r.left >= left && r.right <= right && r.bottom >= bottom && r.top <= top;
    }
};

// A piece of a draw: one of its quads (two triangles, six vertices) or, where its triangles do not pair
// up so, one triangle.
struct Piece
{
    size_t draw;
    size_t first, count; // vertices of the draw
    bool opaque = false; // drawn over whatever lies below, blended or not
    bool covers = false; // and an axis-aligned rectangle on screen: what lies below it wholly is hidden
    Rect bounds{};
};

Rect Bounds(const CapturedVertex* v, size_t count)
{
    Rect r = {v[0].x, v[0].y, v[0].x, v[0].y};
    for (size_t k = 1; k < count; ++k)
        r = {std::min(r.left, v[k].x), std::min(r.bottom, v[k].y), std::max(r.right, v[k].x), std::max(r.top, v[k].y)};
    return r;
}

float Area(const CapturedVertex* v)
{
    return std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) * 0.5f;
}

// Six vertices that are two triangles filling the rectangle of their four corners.
bool FillsRectangle(const CapturedVertex* v, const Rect& r)
{
    for (size_t k = 0; k < 6; ++k)
        if ((v[k].x != r.left && v[k].x != r.right) || (v[k].y != r.bottom && v[k].y != r.top))
            return false;
    const float area = (r.right - r.left) * (r.top - r.bottom);
    return area > 0.0f && std::fabs(Area(v) + Area(v + 3) - area) <= area * 1e-4f;
}

// The lowest and highest alpha the texture gives to the pixels of a piece: over the texels that its
// uv bounds sample with the texture's filter (all of them when the bounds wrap); 255 both without one.
void TextureAlphaRange(const CapturedTexture* t, const CapturedVertex* v, size_t count, int& low, int& high)
{
    low = high = 255;
    if (!t || t->rgba.empty())
        return;
    float u0 = v[0].u, v0 = v[0].v, u1 = v[0].u, v1 = v[0].v;
    for (size_t k = 1; k < count; ++k)
        u0 = std::min(u0, v[k].u), v0 = std::min(v0, v[k].v), u1 = std::max(u1, v[k].u), v1 = std::max(v1, v[k].v);
    const int w = int(t->width), h = int(t->height);
    int x0 = 0, x1 = w - 1, y0 = 0, y1 = h - 1;
    if (u0 >= 0.0f && v0 >= 0.0f && u1 <= 1.0f && v1 <= 1.0f)
    {
        // Linear filtering reads the two texels about each sample point; nearest the one under it.
        const float reach = t->filter == GL_NEAREST ? 0.0f : 0.5f;
        x0 = std::max(0, int(std::floor(u0 * w - reach))), x1 = std::min(w - 1, int(std::ceil(u1 * w + reach)) - 1);
        y0 = std::max(0, int(std::floor(v0 * h - reach))), y1 = std::min(h - 1, int(std::ceil(v1 * h + reach)) - 1);
    }
    low = 255, high = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const int a = t->rgba[(size_t(y) * w + x) * 4 + 3];
            low = std::min(low, a), high = std::max(high, a);
        }
}
} // namespace

std::vector<CapturedDraw> VisibleDraws(const std::vector<CapturedDraw>& frame,
                                       const std::map<uint32_t, CapturedTexture>& textures, VisibleCounts& counts,
                                       std::vector<UnseenPart>* unseen)
{
    std::vector<UnseenPart> parts(frame.size());
    for (size_t d = 0; d < frame.size(); ++d)
        parts[d].draw = d, parts[d].triangles = frame[d].vertices.size() / 3;
    // Each draw cut into pieces, each judged on its own: gone when it blends a source alpha of 0 in,
    // opaque when unblended or when its texture and colours are opaque wherever it samples.
    std::vector<Piece> pieces;
    for (size_t d = 0; d < frame.size(); ++d)
    {
        const CapturedDraw& draw = frame[d];
        counts.draws += 1;
        counts.triangles += draw.vertices.size() / 3;
        auto found = textures.find(draw.texture);
        const CapturedTexture* texture = found == textures.end() ? nullptr : &found->second;
        const bool bySourceAlpha = draw.blendFunc[0] == GL_SRC_ALPHA && draw.blendFunc[1] == GL_ONE_MINUS_SRC_ALPHA;
        const bool premultiplied = draw.blendFunc[0] == GL_ONE && draw.blendFunc[1] == GL_ONE_MINUS_SRC_ALPHA;
        const CapturedVertex* v = draw.vertices.data();
        for (size_t first = 0; first + 2 < draw.vertices.size();)
        {
            Piece piece{d, first, 3};
            Rect quad = first + 5 < draw.vertices.size() ? Bounds(v + first, 6) : Rect{};
            const bool isQuad = first + 5 < draw.vertices.size() && FillsRectangle(v + first, quad);
            piece.count = isQuad ? 6 : 3;
            piece.bounds = Bounds(v + first, piece.count);
            first += piece.count;
            if (!draw.blend)
                piece.opaque = true;
            else if (bySourceAlpha || premultiplied)
            {
                int vertexLow = 255, vertexHigh = 0, textureLow = 255, textureHigh = 255;
                for (size_t k = piece.first; k < piece.first + piece.count; ++k)
                    vertexLow = std::min<int>(vertexLow, v[k].rgba[3]),
                    vertexHigh = std::max<int>(vertexHigh, v[k].rgba[3]);
                TextureAlphaRange(texture, v + piece.first, piece.count, textureLow, textureHigh);
                if (bySourceAlpha && (vertexHigh == 0 || textureHigh == 0))
                {
                    parts[d].transparent += piece.count / 3;
                    continue;
                }
                piece.opaque = vertexLow == 255 && textureLow == 255;
            }
            piece.covers = piece.opaque && isQuad;
            pieces.push_back(piece);
        }
    }
    // From the last piece back, those that a covering piece drawn after them hides whole (on screen).
    std::vector<Rect> covering;
    std::vector<size_t> coveringDraw;
    std::vector<bool> shown(pieces.size(), false);
    for (size_t i = pieces.size(); i-- > 0;)
    {
        Rect seen = pieces[i].bounds;
        seen = {std::max(seen.left, -1.0f), std::max(seen.bottom, -1.0f), std::min(seen.right, 1.0f),
                std::min(seen.top, 1.0f)};
        const auto cover =
            std::find_if(covering.begin(), covering.end(), [&](const Rect& r) { return r.Contains(seen); });
        shown[i] = cover == covering.end();
        UnseenPart& part = parts[pieces[i].draw];
        if (!shown[i])
            part.covered += pieces[i].count / 3, part.coveredBy = coveringDraw[size_t(cover - covering.begin())];
        else if (frame[pieces[i].draw].blend && pieces[i].opaque)
            part.opaqueBlended += pieces[i].count / 3;
        if (shown[i] && pieces[i].covers)
            covering.push_back(pieces[i].bounds), coveringDraw.push_back(pieces[i].draw);
    }
    if (unseen)
        for (const UnseenPart& part : parts)
            if (part.covered || part.transparent || part.opaqueBlended)
                unseen->push_back(part);
    // The pieces shown, in order, joined into draws of one texture, blend and program.
    std::vector<CapturedDraw> visible;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        if (!shown[i])
            continue;
        const CapturedDraw& source = frame[pieces[i].draw];
        const uint32_t blend = source.blend && !pieces[i].opaque ? 1 : 0;
        if (visible.empty() || visible.back().texture != source.texture || visible.back().blend != blend ||
            visible.back().stages != source.stages ||
            !std::equal(source.blendFunc, source.blendFunc + 4, visible.back().blendFunc))
        {
            CapturedDraw draw;
            draw.texture = source.texture;
            draw.blend = blend;
            draw.stages = source.stages;
            std::copy(source.blendFunc, source.blendFunc + 4, draw.blendFunc);
            visible.push_back(std::move(draw));
            counts.visibleDraws += 1;
            counts.unblended += blend ? 0 : 1;
        }
        const auto begin = source.vertices.begin() + long(pieces[i].first);
        visible.back().vertices.insert(visible.back().vertices.end(), begin, begin + long(pieces[i].count));
        counts.visibleTriangles += pieces[i].count / 3;
    }
    return visible;
}

/*
 * Turns a rectangle and four borders into a 4 by 4 grid of vertices and the triangles of its nine
 * cells. It first works out four x and u values and four y and v values, then combines every
 * column with every row, so the row order changes only the y and v arrays.
 */
#include "Runtime/MeshRendering/Renderers/GUI/NineSliceGrid.h"

#include <cmath>

namespace
{
float Round(float value)
{
    return std::floor(value + 0.5f);
}
} // namespace

void BuildNineSliceGrid(const Rectf& screen, const Rectf& source, const NineSliceBorders& borders, int textureWidth,
                        int textureHeight, ColorRGBA32 color, NineSliceRowOrder order, GUIVertex* vertices,
                        uint16_t* indices)
{
    const float w = static_cast<float>(textureWidth);
    const float h = static_cast<float>(textureHeight);
    const float left = Round(screen.x), right = Round(screen.x + screen.width);
    // The borders are whole numbers added to rounded edges, so the inner lines fall on whole
    // pixels too.
    const float xs[4] = {left, left + borders.left, right - borders.right, right};
    // A border of 16 on a texture 64 wide takes 16 / 64 = 0.25 of u.
    const float us[4] = {source.x, source.x + borders.left / w, source.x + source.width - borders.right / w,
                         source.x + source.width};
    const float bottom = Round(screen.y), top = Round(screen.y + screen.height);
    float ys[4], vs[4];
    if (order == kRowsUpward)
    {
        const float rows[4] = {bottom, bottom + borders.bottom, top - borders.top, top};
        // This order spans the full 0 to 1 in v and does not read source.y or source.height.
        const float texture[4] = {0.0f, borders.bottom / h, 1.0f - borders.top / h, 1.0f};
        for (int i = 0; i < 4; ++i)
        {
            ys[i] = rows[i];
            vs[i] = texture[i];
        }
    }
    else
    {
        // Rows start at the larger y, and the bottom border is measured from there, together with
        // the low end of v.
        const float rows[4] = {top, top - borders.bottom, bottom + borders.top, bottom};
        const float texture[4] = {source.y, source.y + borders.bottom / h, source.y + source.height - borders.top / h,
                                  source.y + source.height};
        for (int i = 0; i < 4; ++i)
        {
            ys[i] = rows[i];
            vs[i] = texture[i];
        }
    }
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices[4 * row + column] = {xs[column], ys[row], 0.0f, color, us[column], vs[row]};
    int n = 0;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // a is the cell's first corner, a + 1 the next column and a + 4 the next row. The last
            // cell has a = 10 and gives 10, 14, 11, 11, 14, 15.
            const uint16_t a = static_cast<uint16_t>(4 * row + column);
            const uint16_t cell[6] = {
                a, uint16_t(a + 4), uint16_t(a + 1), uint16_t(a + 1), uint16_t(a + 4), uint16_t(a + 5)};
            for (uint16_t index : cell)
                indices[n++] = index;
        }
    }
}

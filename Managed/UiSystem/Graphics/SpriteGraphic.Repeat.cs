// The Repeat draw mode: the sprite's centre tiled at its native size over the inner area, its edges tiled
// along the sides and its corners kept at the corners. Rows run bottom to top, tiles left to right; the last
// row and column are cut, their UVs shortened in proportion.
using System.Collections.Generic;
using NorvoEngine.Sprites;

namespace NorvoEngine.UI
{
    public partial class SpriteGraphic
    {
        void BuildRepeatMesh(List<UIVertex> vertexList)
        {
            Sprite shown = displayedSprite;
            bool hasSprite = IsSet(shown);
            Vector4 outer = hasSprite ? DataUtility.GetOuterUV(shown) : Vector4.zero;
            Vector4 inner = hasSprite ? DataUtility.GetInnerUV(shown) : Vector4.zero;
            Vector4 spriteBorder = hasSprite ? shown.border : Vector4.zero;
            Vector2 spriteSize = hasSprite ? shown.rect.size : new Vector2(100f, 100f);

            float scale = spritePixelScale;
            Rect r = GetPixelSnappedRect();
            float tileW = (spriteSize.x - spriteBorder.x - spriteBorder.z) / scale;
            float tileH = (spriteSize.y - spriteBorder.y - spriteBorder.w) / scale;
            Vector4 border = FitBordersToRect(spriteBorder / scale, r);
            Vector2 uvMin = new Vector2(inner.x, inner.y), uvMax = new Vector2(inner.z, inner.w);

            float xMin = border.x, xMax = r.width - border.z, yMin = border.y, yMax = r.height - border.w;
            // Tiny tiles would make a mesh per pixel: each axis holds about a hundred at most, and both tile
            // sizes follow as soon as one axis is over.
            if (tileW * kMaxTilesPerAxis < xMax - xMin || tileH * kMaxTilesPerAxis < yMax - yMin)
            {
                tileW = (xMax - xMin) / kMaxTilesPerAxis;
                tileH = (yMax - yMin) / kMaxTilesPerAxis;
            }
            // The loops also stop where a step no longer moves the counter (a tile far smaller than its
            // offset), so no rect or sprite can keep them running.

            UIVertex vertex = VertexTemplate();
            float ox = r.x, oy = r.y;
            if (m_DrawCentre)
            {
                Vector2 clip = uvMax;
                for (float y1 = yMin; y1 < yMax && y1 + tileH > y1; y1 += tileH)
                {
                    float y2 = CutTile(y1, tileH, yMax, uvMin.y, uvMax.y, ref clip.y);
                    clip.x = uvMax.x;
                    for (float x1 = xMin; x1 < xMax && x1 + tileW > x1; x1 += tileW)
                    {
                        float x2 = CutTile(x1, tileW, xMax, uvMin.x, uvMax.x, ref clip.x);
                        AppendQuad(vertexList, vertex, ox + x1, oy + y1, ox + x2, oy + y2, uvMin.x, uvMin.y, clip.x, clip.y);
                    }
                }
            }
            if (!HasNineSliceBorder)
                return;

            Vector2 edgeClip = uvMax;
            for (float y1 = yMin; y1 < yMax && y1 + tileH > y1; y1 += tileH)
            {
                float y2 = CutTile(y1, tileH, yMax, uvMin.y, uvMax.y, ref edgeClip.y);
                AppendQuad(vertexList, vertex, ox, oy + y1, ox + xMin, oy + y2, outer.x, uvMin.y, uvMin.x, edgeClip.y);
                AppendQuad(vertexList, vertex, ox + xMax, oy + y1, ox + r.width, oy + y2, uvMax.x, uvMin.y, outer.z, edgeClip.y);
            }
            edgeClip = uvMax;
            for (float x1 = xMin; x1 < xMax && x1 + tileW > x1; x1 += tileW)
            {
                float x2 = CutTile(x1, tileW, xMax, uvMin.x, uvMax.x, ref edgeClip.x);
                AppendQuad(vertexList, vertex, ox + x1, oy, ox + x2, oy + yMin, uvMin.x, outer.y, edgeClip.x, uvMin.y);
                AppendQuad(vertexList, vertex, ox + x1, oy + yMax, ox + x2, oy + r.height, uvMin.x, uvMax.y, edgeClip.x, outer.w);
            }

            AppendQuad(vertexList, vertex, ox, oy, ox + xMin, oy + yMin, outer.x, outer.y, uvMin.x, uvMin.y);
            AppendQuad(vertexList, vertex, ox + xMax, oy, ox + r.width, oy + yMin, uvMax.x, outer.y, outer.z, uvMin.y);
            AppendQuad(vertexList, vertex, ox, oy + yMax, ox + xMin, oy + r.height, outer.x, uvMax.y, uvMin.x, outer.w);
            AppendQuad(vertexList, vertex, ox + xMax, oy + yMax, ox + r.width, oy + r.height, uvMax.x, uvMax.y, outer.z, outer.w);
        }

        // Where a tile from start ends: at start + tile, or cut at end with its UV end (clip) shortened in
        // proportion.
        static float CutTile(float start, float tile, float end, float uvMin, float uvMax, ref float clip)
        {
            float stop = start + tile;
            if (stop <= end)
                return stop;
            clip = uvMin + (uvMax - uvMin) * (end - start) / (stop - start);
            return end;
        }
    }
}

// The Reveal draw mode: a bar that grows from one edge, or a circular sweep around a corner, the middle of
// an edge or the centre. Positions and UVs are cut together, so the shown part of the sprite never
// stretches. Quads keep the corner order 0 = (left, bottom), 1 = (left, top), 2 = (right, top),
// 3 = (right, bottom), the order AppendQuad emits.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public partial class SpriteGraphic
    {
        const float kRevealEpsilon = 0.001f;
        const float kQuarterTurn = 1.5707964f; // pi / 2 in single precision

        // An origin set at run time outside its shape's range counts as 0, as loading would repair it.
        int RevealOriginInUse() { return IsRevealOriginValid(m_RevealShape, m_RevealOrigin) ? m_RevealOrigin : 0; }

        static bool IsRevealOriginValid(RevealShape shape, int origin)
        {
            bool bar = shape == RevealShape.HorizontalBar || shape == RevealShape.VerticalBar;
            return origin >= 0 && !(bar && origin > 1) && origin <= 3;
        }

        void BuildRevealMesh(List<UIVertex> vertexList, bool keep)
        {
            float amount = m_RevealAmount;
            if (amount < kRevealEpsilon)
                return;
            Vector4 d;
            if (!ComputeDrawRect(keep, out d))
                return;
            Vector4 uv = OuterUV(displayedSprite);
            float u0 = uv.x, v0 = uv.y, u1 = uv.z, v1 = uv.w;
            UIVertex vertex = VertexTemplate();

            bool fromFar = RevealOriginInUse() == 1;
            if (m_RevealShape == RevealShape.HorizontalBar)
                GrowBar(ref d.x, ref d.z, ref u0, ref u1, fromFar, amount);
            else if (m_RevealShape == RevealShape.VerticalBar)
                GrowBar(ref d.y, ref d.w, ref v0, ref v1, fromFar, amount);

            SetQuad(s_QuadPositions, d.x, d.y, d.z, d.w);
            SetQuad(s_QuadUvs, u0, v0, u1, v1);

            if (amount < 1f)
            {
                switch (m_RevealShape)
                {
                case RevealShape.QuarterSweep:
                    if (SweepCut(s_QuadPositions, s_QuadUvs, amount, m_RevealClockwise, RevealOriginInUse()))
                        AppendQuadCorners(vertexList, vertex);
                    return;
                case RevealShape.HalfSweep:
                    for (int side = 0; side < 2; ++side)
                        AppendHalf(vertexList, vertex, side, amount, d, u0, v0, u1, v1);
                    return;
                case RevealShape.FullSweep:
                    for (int quadrant = 0; quadrant < 4; ++quadrant)
                        AppendQuarter(vertexList, vertex, quadrant, amount, d, u0, v0, u1, v1);
                    return;
                }
            }
            AppendQuadCorners(vertexList, vertex);
        }

        // A bar along one axis: the share amount of the span, from its near end or (origin 1) its far end,
        // with the matching share of the UVs.
        static void GrowBar(ref float min, ref float max, ref float uvMin, ref float uvMax, bool fromFar, float amount)
        {
            float fill = (uvMax - uvMin) * amount;
            if (fromFar)
            {
                min = max - (max - min) * amount;
                uvMin = uvMax - fill;
            }
            else
            {
                max = min + (max - min) * amount;
                uvMax = uvMin + fill;
            }
        }

        // One half of the rect, cut around the middle of the origin's edge.
        void AppendHalf(List<UIVertex> vertexList, UIVertex vertex, int side, float amount, Vector4 d, float u0, float v0,
                        float u1, float v1)
        {
            int origin = RevealOriginInUse();
            int mode = origin > 1 ? 1 : 0;
            float fx0, fx1, fy0, fy1;
            if (origin == 0 || origin == 2)
            {
                fy0 = 0f;
                fy1 = 1f;
                fx0 = side == mode ? 0f : 0.5f;
                fx1 = side == mode ? 0.5f : 1f;
            }
            else
            {
                fx0 = 0f;
                fx1 = 1f;
                fy0 = side == mode ? 0.5f : 0f;
                fy1 = side == mode ? 1f : 0.5f;
            }
            SetPart(d, u0, v0, u1, v1, fx0, fx1, fy0, fy1);
            float value = m_RevealClockwise ? amount * 2f - side : amount * 2f - (1 - side);
            if (SweepCut(s_QuadPositions, s_QuadUvs, Mathf.Clamp01(value), m_RevealClockwise,
                         (side + origin + 3) % 4))
                AppendQuadCorners(vertexList, vertex);
        }

        // One quarter of the rect, cut around the centre (its corner (quadrant + 2) mod 4).
        void AppendQuarter(List<UIVertex> vertexList, UIVertex vertex, int quadrant, float amount, Vector4 d, float u0,
                           float v0, float u1, float v1)
        {
            float fx0 = quadrant < 2 ? 0f : 0.5f, fx1 = quadrant < 2 ? 0.5f : 1f;
            bool lower = quadrant == 0 || quadrant == 3;
            float fy0 = lower ? 0f : 0.5f, fy1 = lower ? 0.5f : 1f;
            SetPart(d, u0, v0, u1, v1, fx0, fx1, fy0, fy1);
            int k = (quadrant + RevealOriginInUse()) % 4;
            float value = m_RevealClockwise ? amount * 4f - k : amount * 4f - (3 - k);
            if (SweepCut(s_QuadPositions, s_QuadUvs, Mathf.Clamp01(value), m_RevealClockwise, (quadrant + 2) % 4))
                AppendQuadCorners(vertexList, vertex);
        }

        static void SetPart(Vector4 d, float u0, float v0, float u1, float v1, float fx0, float fx1, float fy0, float fy1)
        {
            SetQuad(s_QuadPositions, Mathf.Lerp(d.x, d.z, fx0), Mathf.Lerp(d.y, d.w, fy0), Mathf.Lerp(d.x, d.z, fx1),
                    Mathf.Lerp(d.y, d.w, fy1));
            SetQuad(s_QuadUvs, Mathf.Lerp(u0, u1, fx0), Mathf.Lerp(v0, v1, fy0), Mathf.Lerp(u0, u1, fx1),
                    Mathf.Lerp(v0, v1, fy1));
        }

        static void SetQuad(Vector2[] corners, float xMin, float yMin, float xMax, float yMax)
        {
            corners[0] = new Vector2(xMin, yMin);
            corners[1] = new Vector2(xMin, yMax);
            corners[2] = new Vector2(xMax, yMax);
            corners[3] = new Vector2(xMax, yMin);
        }

        static void AppendQuadCorners(List<UIVertex> vertexList, UIVertex vertex)
        {
            for (int i = 0; i < 4; ++i)
                AppendCorner(vertexList, vertex, s_QuadPositions[i].x, s_QuadPositions[i].y, s_QuadUvs[i].x, s_QuadUvs[i].y);
        }

        // Cuts one quad to the share fill of a quarter turn around the given corner; false when nothing is
        // left to draw. The fourth argument is the clockwise flag.
        public static bool SweepCut(Vector2[] positions, Vector2[] uvs, float fill, bool invert, int corner)
        {
            if (fill < kRevealEpsilon)
                return false;
            if ((corner & 1) == 1)
                invert = !invert;
            if (!invert && fill > 1f - kRevealEpsilon)
                return true;
            float angle = Mathf.Clamp01(fill);
            if (invert)
                angle = 1f - angle;
            angle *= kQuarterTurn;
            float c = Mathf.Cos(angle), s = Mathf.Sin(angle);
            SweepCutCorner(positions, c, s, invert, corner);
            SweepCutCorner(uvs, c, s, invert, corner);
            return true;
        }

        // Moves the corners of one quad onto the point where the sweep ray leaves it: dividing by the larger
        // of cos and sin turns the angle into that point. The pivot is xy[corner], the opposite corner
        // xy[corner + 2]. A NaN takes the equal branch.
        public static void SweepCutCorner(Vector2[] xy, float c, float s, bool invert, int corner)
        {
            int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
            if ((corner & 1) == 1)
            {
                if (c < s)
                {
                    c /= s;
                    s = 1f;
                    if (invert)
                    {
                        xy[i1].x = Mathf.Lerp(xy[i0].x, xy[i2].x, c);
                        xy[i2].x = xy[i1].x;
                    }
                }
                else if (s < c)
                {
                    s /= c;
                    c = 1f;
                    if (!invert)
                    {
                        xy[i2].y = Mathf.Lerp(xy[i0].y, xy[i2].y, s);
                        xy[i3].y = xy[i2].y;
                    }
                }
                else
                {
                    c = 1f;
                    s = 1f;
                }
                if (!invert)
                    xy[i3].x = Mathf.Lerp(xy[i0].x, xy[i2].x, c);
                else
                    xy[i1].y = Mathf.Lerp(xy[i0].y, xy[i2].y, s);
            }
            else
            {
                if (s < c)
                {
                    s /= c;
                    c = 1f;
                    if (!invert)
                    {
                        xy[i1].y = Mathf.Lerp(xy[i0].y, xy[i2].y, s);
                        xy[i2].y = xy[i1].y;
                    }
                }
                else if (c < s)
                {
                    c /= s;
                    s = 1f;
                    if (invert)
                    {
                        xy[i2].x = Mathf.Lerp(xy[i0].x, xy[i2].x, c);
                        xy[i3].x = xy[i2].x;
                    }
                }
                else
                {
                    c = 1f;
                    s = 1f;
                }
                if (invert)
                    xy[i3].y = Mathf.Lerp(xy[i0].y, xy[i2].y, s);
                else
                    xy[i1].x = Mathf.Lerp(xy[i0].x, xy[i2].x, c);
            }
        }
    }
}

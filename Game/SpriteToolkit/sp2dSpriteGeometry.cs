using NorvoEngine;

namespace SpriteToolkit
{
    // Pure routines that write sprite geometry into the caller's arrays: each sprite kind has a counts
    // routine, so the caller can size its arrays once, and fills that write from any offset, so one array
    // can hold many sprites (the static batcher). Nothing here allocates the caller's arrays.
    //
    // Quads are in the order 0 = (min x, min y), 1 = (max x, min y), 2 = (min x, max y), 3 = (max x, max y).
    // An anchor is row × 3 + column; row 0 is the bottom, column 0 the left; other values mean no offset.
    // Main thread only: the collider routines (sp2dSpriteGeometry.Colliders.cs) share a scratch matrix.
    public static partial class sp2dSpriteGeometry
    {
        // Grid vertex 4 × row + column, rows from the bottom; the centre cell's two triangles come last so
        // that a border-only panel is the first 48 entries. Each cell is wound like the plain quad.
        static readonly int[] slicedIndices = MakeSlicedIndices();

        static int[] MakeSlicedIndices()
        {
            var table = new int[54];
            int k = 0;
            for (int cell = 0; cell < 9; ++cell)
            {
                if (cell == 4)
                    continue;
                k = WriteCell(table, k, cell);
            }
            WriteCell(table, k, 4);
            return table;
        }

        static int WriteCell(int[] table, int k, int cell)
        {
            int a = (cell / 3) * 4 + cell % 3;
            int[] quad = { a, a + 5, a + 1, a + 4, a + 5, a };
            for (int i = 0; i < 6; ++i)
                table[k++] = quad[i];
            return k;
        }

        public static void SetSpriteColors(Color32[] colors, int offset, int count, Color color, bool premultiply)
        {
            float r = Mathf.Clamp01(color.r), g = Mathf.Clamp01(color.g), b = Mathf.Clamp01(color.b);
            float a = Mathf.Clamp01(color.a);
            if (premultiply)
            {
                r *= a;
                g *= a;
                b *= a;
            }
            var value = new Color32((byte)(r * 255f), (byte)(g * 255f), (byte)(b * 255f), (byte)(a * 255f));
            for (int i = 0; i < count; ++i)
                colors[offset + i] = value;
        }

        // The offset, in whole pixels from the top left, that puts anchor 0..8 on the origin.
        public static Vector2 GetAnchorOffset(int anchor, float width, float height)
        {
            if (anchor < 0 || anchor > 8)
                return Vector2.zero;
            int column = anchor % 3, row = anchor / 3;
            float x = column == 0 ? 0f : column == 1 ? (int)(width / 2) : (int)width;
            float y = row == 0 ? (int)height : row == 1 ? (int)(height / 2) : 0f;
            return new Vector2(x, y);
        }

        // ---- plain: the definition's own mesh

        public static void GetSpriteGeometryCounts(out int vertices, out int indices, sp2dSpriteDefinition definition)
        {
            vertices = definition.positions.Length;
            indices = definition.indices.Length;
        }

        public static void SetSpriteGeometry(Vector3[] positions, Vector2[] uvs, Vector3[] normals, Vector4[] tangents,
                                             int offset, sp2dSpriteDefinition definition, Vector3 scale)
        {
            // The counts are the positions': a stored uv, normal or tangent list longer than them has
            // nothing to go with its extra entries, and a shorter one leaves the rest as the caller had it.
            int count = definition.positions.Length;
            for (int i = 0; i < count; ++i)
                positions[offset + i] = Vector3.Scale(definition.positions[i], scale);
            for (int i = 0; i < definition.uvs.Length && i < count; ++i)
                uvs[offset + i] = definition.uvs[i];
            if (normals != null && definition.normals != null)
                for (int i = 0; i < definition.normals.Length && i < count; ++i)
                    normals[offset + i] = definition.normals[i];
            if (tangents != null && definition.tangents != null)
                for (int i = 0; i < definition.tangents.Length && i < count; ++i)
                    tangents[offset + i] = definition.tangents[i];
        }

        public static void SetSpriteIndices(int[] indices, int offset, int vertexStart, sp2dSpriteDefinition definition)
        {
            for (int i = 0; i < definition.indices.Length; ++i)
                indices[offset + i] = vertexStart + definition.indices[i];
        }

        // ---- clipped: the definition's quad cut to fractions of its untrimmed rectangle

        // A quad with its bounds and untrimmed bounds (centre and size each), which the cut reads.
        static bool IsQuad(sp2dSpriteDefinition definition)
        {
            return definition.positions != null && definition.positions.Length == 4 && definition.uvs != null &&
                   definition.uvs.Length >= 4 && definition.bounds != null && definition.bounds.Length >= 2 &&
                   definition.untrimmedBounds != null && definition.untrimmedBounds.Length >= 2;
        }

        public static void GetClippedSpriteGeometryCounts(out int vertices, out int indices,
                                                          sp2dSpriteDefinition definition)
        {
            bool quad = IsQuad(definition);
            vertices = quad ? 4 : 0;
            indices = quad ? 6 : 0;
        }

        public static void SetClippedSpriteGeometry(Vector3[] positions, Vector2[] uvs, int offset, out Vector3 centre,
                                                    out Vector3 extents, sp2dSpriteDefinition definition,
                                                    Vector3 scale, Vector2 clipMin, Vector2 clipMax,
                                                    float colliderOffsetZ, float colliderExtentZ)
        {
            centre = extents = Vector3.zero;
            if (!IsQuad(definition))
                return;
            Vector3 uSize = definition.untrimmedBounds[1];
            Vector3 uMin = definition.untrimmedBounds[0] - uSize * 0.5f, uMax = uMin + uSize;
            float x0 = Mathf.Lerp(uMin.x, uMax.x, clipMin.x), x1 = Mathf.Lerp(uMin.x, uMax.x, clipMax.x);
            float y0 = Mathf.Lerp(uMin.y, uMax.y, clipMin.y), y1 = Mathf.Lerp(uMin.y, uMax.y, clipMax.y);
            Vector3 bSize = definition.bounds[1];
            Vector3 bMin = definition.bounds[0] - bSize * 0.5f;
            float fx0 = Mathf.Clamp01((x0 - bMin.x) / bSize.x), fx1 = Mathf.Clamp01((x1 - bMin.x) / bSize.x);
            float fy0 = Mathf.Clamp01((y0 - bMin.y) / bSize.y), fy1 = Mathf.Clamp01((y1 - bMin.y) / bSize.y);
            Vector3 p0 = definition.positions[0], p3 = definition.positions[3];
            var qMin = new Vector3(Mathf.Lerp(p0.x, p3.x, fx0) * scale.x, Mathf.Lerp(p0.y, p3.y, fy0) * scale.y,
                                   p0.z * scale.z);
            var qMax = new Vector3(Mathf.Lerp(p0.x, p3.x, fx1) * scale.x, Mathf.Lerp(p0.y, p3.y, fy1) * scale.y,
                                   qMin.z);
            centre = new Vector3(qMin.x + (qMax.x - qMin.x) * 0.5f, qMin.y + (qMax.y - qMin.y) * 0.5f, colliderOffsetZ);
            extents = new Vector3((qMax.x - qMin.x) * 0.5f, (qMax.y - qMin.y) * 0.5f, colliderExtentZ);
            WriteQuad(positions, offset, Vector3.zero, qMin, qMax);
            SetClippedUvs(uvs, offset, definition, fx0, fx1, fy0, fy1);
        }

        public static void SetClippedSpriteIndices(int[] indices, int offset, int vertexStart,
                                                   sp2dSpriteDefinition definition)
        {
            if (!IsQuad(definition))
                return;
            int[] quad = { 0, 3, 1, 2, 3, 0 };
            for (int i = 0; i < 6; ++i)
                indices[offset + i] = vertexStart + quad[i];
        }

        static void WriteQuad(Vector3[] positions, int offset, Vector3 origin, Vector3 qMin, Vector3 qMax)
        {
            positions[offset] = origin + new Vector3(qMin.x, qMin.y, qMin.z);
            positions[offset + 1] = origin + new Vector3(qMax.x, qMin.y, qMin.z);
            positions[offset + 2] = origin + new Vector3(qMin.x, qMax.y, qMin.z);
            positions[offset + 3] = origin + new Vector3(qMax.x, qMax.y, qMin.z);
        }

        // A quarter-turned atlas region runs u along the sprite's y, so the fractions swap axes.
        static void SetClippedUvs(Vector2[] uvs, int offset, sp2dSpriteDefinition definition, float x0, float x1,
                                  float y0, float y1)
        {
            Vector2 a = definition.uvs[0], b = definition.uvs[3];
            if (definition.atlasRotation == 0)
            {
                float uLow = Mathf.Lerp(a.x, b.x, x0), uHigh = Mathf.Lerp(a.x, b.x, x1);
                float vLow = Mathf.Lerp(a.y, b.y, y0), vHigh = Mathf.Lerp(a.y, b.y, y1);
                uvs[offset] = new Vector2(uLow, vLow);
                uvs[offset + 1] = new Vector2(uHigh, vLow);
                uvs[offset + 2] = new Vector2(uLow, vHigh);
                uvs[offset + 3] = new Vector2(uHigh, vHigh);
            }
            else
            {
                float uLow = Mathf.Lerp(a.x, b.x, y0), uHigh = Mathf.Lerp(a.x, b.x, y1);
                float vLow = Mathf.Lerp(a.y, b.y, x0), vHigh = Mathf.Lerp(a.y, b.y, x1);
                uvs[offset] = new Vector2(uLow, vLow);
                uvs[offset + 1] = new Vector2(uLow, vHigh);
                uvs[offset + 2] = new Vector2(uHigh, vLow);
                uvs[offset + 3] = new Vector2(uHigh, vHigh);
            }
        }

        // ---- sliced: a 4 × 4 grid whose border strips keep their size

        public static void GetSlicedSpriteGeometryCounts(out int vertices, out int indices,
                                                         sp2dSpriteDefinition definition, bool borderOnly)
        {
            bool quad = IsQuad(definition);
            vertices = quad ? 16 : 0;
            indices = quad ? (borderOnly ? 48 : 54) : 0;
        }

        // The grid's lines and uv steps, filled anew by every call: a sliced panel rebuilt as it resizes
        // would otherwise make four small arrays each time. Main thread only, as every mesh build is.
        static readonly float[] s_SliceXs = new float[4], s_SliceYs = new float[4];
        static readonly Vector2[] s_SliceRowStarts = new Vector2[4], s_SliceColumnSteps = new Vector2[4];

        static T[] Fill<T>(T[] four, T a, T b, T c, T d)
        {
            four[0] = a;
            four[1] = b;
            four[2] = c;
            four[3] = d;
            return four;
        }

        public static void SetSlicedSpriteGeometry(Vector3[] positions, Vector2[] uvs, int offset, out Vector3 centre,
                                                   out Vector3 extents, sp2dSpriteDefinition definition,
                                                   Vector3 scale, Vector2 dimensions, Vector2 borderMin,
                                                   Vector2 borderMax, int anchor, float colliderOffsetZ,
                                                   float colliderExtentZ)
        {
            centre = extents = Vector3.zero;
            if (!IsQuad(definition))
                return;
            Vector2 t = definition.texelSize;
            Vector3[] p = definition.positions;
            float sw = p[1].x - p[0].x, sh = p[2].y - p[0].y;
            float left = borderMin.x * sw, bottom = borderMin.y * sh, right = borderMax.x * sw, top = borderMax.y * sh;
            float w = dimensions.x * t.x, h = dimensions.y * t.y;
            // Whole texels first, so a centred odd-sized panel stays on the texel grid.
            int column = anchor >= 0 && anchor <= 8 ? anchor % 3 : 0, row = anchor >= 0 && anchor <= 8 ? anchor / 3 : 0;
            float ax = (column == 0 ? 0 : column == 1 ? -(int)(dimensions.x / 2) : -(int)dimensions.x) * t.x;
            float ay = (row == 0 ? 0 : row == 1 ? -(int)(dimensions.y / 2) : -(int)dimensions.y) * t.y;
            centre = new Vector3(scale.x * (w * 0.5f + ax), scale.y * (h * 0.5f + ay), colliderOffsetZ);
            extents = new Vector3(scale.x * w * 0.5f, scale.y * h * 0.5f, colliderExtentZ);
            float[] xs = Fill(s_SliceXs, ax, left + ax, w - right + ax, w + ax);
            float[] ys = Fill(s_SliceYs, ay, bottom + ay, h - top + ay, h + ay);
            Vector2 uv0 = definition.uvs[0], du = definition.uvs[1] - uv0, dv = definition.uvs[2] - uv0;
            Vector2[] rowStarts = Fill(s_SliceRowStarts, uv0, uv0 + dv * borderMin.y, uv0 + dv * (1 - borderMax.y), uv0 + dv);
            Vector2[] columnSteps = Fill(s_SliceColumnSteps, Vector2.zero, du * borderMin.x, du * (1 - borderMax.x), du);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                {
                    positions[offset + 4 * r + c] = Vector3.Scale(new Vector3(xs[c], ys[r], 0), scale);
                    uvs[offset + 4 * r + c] = rowStarts[r] + columnSteps[c];
                }
        }

        public static void SetSlicedSpriteIndices(int[] indices, int offset, int vertexStart,
                                                  sp2dSpriteDefinition definition, bool borderOnly)
        {
            if (!IsQuad(definition))
                return;
            int count = borderOnly ? 48 : 54;
            for (int i = 0; i < count; ++i)
                indices[offset + i] = vertexStart + slicedIndices[i];
        }

        // ---- tiled: the definition's quad repeated at its untrimmed pitch, the last column and row cut

        static bool CanTile(sp2dSpriteDefinition definition)
        {
            return definition.positions != null && definition.positions.Length >= 4 && definition.uvs != null &&
                   definition.uvs.Length >= 4 && definition.indices != null && definition.indices.Length >= 6 &&
                   definition.untrimmedBounds != null && definition.untrimmedBounds.Length >= 2;
        }

        static void GetTileCounts(sp2dSpriteDefinition definition, Vector2 dimensions, out int nx, out int ny)
        {
            nx = ny = 0;
            if (!CanTile(definition))
                return;
            Vector2 t = definition.texelSize;
            Vector3 s = definition.untrimmedBounds[1];
            float fx = Mathf.Ceil(dimensions.x * t.x / s.x), fy = Mathf.Ceil(dimensions.y * t.y / s.y);
            // A zero-sized tile, a negative size or a count whose indices would overflow gives no tiles.
            nx = float.IsNaN(fx) || fx <= 0 || fx > int.MaxValue ? 0 : (int)fx;
            ny = float.IsNaN(fy) || fy <= 0 || fy > int.MaxValue ? 0 : (int)fy;
            if ((long)nx * ny * 6 > int.MaxValue)
                nx = ny = 0;
        }

        public static void GetTiledSpriteGeometryCounts(out int vertices, out int indices,
                                                        sp2dSpriteDefinition definition, Vector2 dimensions)
        {
            int nx, ny;
            GetTileCounts(definition, dimensions, out nx, out ny);
            vertices = nx * ny * 4;
            indices = nx * ny * 6;
        }

        public static void SetTiledSpriteGeometry(Vector3[] positions, Vector2[] uvs, int offset, out Vector3 centre,
                                                  out Vector3 extents, sp2dSpriteDefinition definition, Vector3 scale,
                                                  Vector2 dimensions, int anchor, float colliderOffsetZ,
                                                  float colliderExtentZ)
        {
            centre = extents = Vector3.zero;
            int nx, ny;
            GetTileCounts(definition, dimensions, out nx, out ny);
            if (nx == 0 || ny == 0)
                return;
            Vector2 t = definition.texelSize;
            var size = new Vector2(dimensions.x * t.x * scale.x, dimensions.y * t.y * scale.y);
            Vector2 tolerance = new Vector2(t.x * scale.x, t.y * scale.y) * 0.1f;
            var a = Vector2.zero;
            if (anchor >= 0 && anchor <= 8)
            {
                int column = anchor % 3, row = anchor / 3;
                a.x = column == 0 ? 0 : column == 1 ? -size.x / 2 : -size.x;
                a.y = row == 0 ? 0 : row == 1 ? -size.y / 2 : -size.y;
            }
            centre = new Vector3(size.x * 0.5f + a.x, size.y * 0.5f + a.y, colliderOffsetZ);
            extents = new Vector3(size.x * 0.5f, size.y * 0.5f, colliderExtentZ);
            Vector3[] p = definition.positions;
            Vector3 origin = new Vector3(a.x, a.y, 0) - Vector3.Scale(p[0], scale);
            Vector3 tile = Vector3.Scale(definition.untrimmedBounds[1], scale);
            int v = offset;
            var cursor = Vector3.zero;
            for (int j = 0; j < ny; ++j)
            {
                cursor.x = 0;
                for (int i = 0; i < nx; ++i)
                {
                    float fx = 1, fy = 1;
                    if (Mathf.Abs(cursor.x + tile.x) > Mathf.Abs(size.x) + tolerance.x)
                        fx = (size.x % tile.x) / tile.x;
                    if (Mathf.Abs(cursor.y + tile.y) > Mathf.Abs(size.y) + tolerance.y)
                        fy = (size.y % tile.y) / tile.y;
                    Vector3 tileOrigin = cursor + origin;
                    if (fx == 1 && fy == 1)
                    {
                        for (int k = 0; k < 4; ++k)
                        {
                            positions[v + k] = tileOrigin + Vector3.Scale(p[k], scale);
                            uvs[v + k] = definition.uvs[k];
                        }
                    }
                    else
                    {
                        var qMin = Vector3.Scale(p[0], scale);
                        var qMax = new Vector3(Mathf.Lerp(p[0].x, p[3].x, fx) * scale.x,
                                               Mathf.Lerp(p[0].y, p[3].y, fy) * scale.y, qMin.z);
                        WriteQuad(positions, v, tileOrigin, qMin, qMax);
                        SetClippedUvs(uvs, v, definition, 0, fx, 0, fy);
                    }
                    v += 4;
                    cursor.x += tile.x;
                }
                cursor.y += tile.y;
            }
        }

        public static void SetTiledSpriteIndices(int[] indices, int offset, int vertexStart,
                                                 sp2dSpriteDefinition definition, Vector2 dimensions)
        {
            int nx, ny;
            GetTileCounts(definition, dimensions, out nx, out ny);
            for (int tileIndex = 0; tileIndex < nx * ny; ++tileIndex)
                for (int j = 0; j < 6; ++j)
                    indices[offset + 6 * tileIndex + j] = vertexStart + 4 * tileIndex + definition.indices[j];
        }

        // Bilinear blend of four corner normals (tangents) over the box min..max; a source of any length but
        // four is skipped, and so is every vertex past the end of the output.
        public static void SetSpriteVertexNormals(Vector3[] positions, Vector3 min, Vector3 max, Vector3[] normals4,
                                                  Vector4[] tangents4, Vector3[] normalsOut, Vector4[] tangentsOut)
        {
            Vector3 size = max - min;
            for (int i = 0; i < positions.Length; ++i)
            {
                float u = (positions[i].x - min.x) / size.x, v = (positions[i].y - min.y) / size.y;
                float w0 = (1 - u) * (1 - v), w1 = u * (1 - v), w2 = (1 - u) * v, w3 = u * v;
                if (normals4 != null && normals4.Length == 4 && normalsOut != null && i < normalsOut.Length)
                    normalsOut[i] = normals4[0] * w0 + normals4[1] * w1 + normals4[2] * w2 + normals4[3] * w3;
                if (tangents4 != null && tangents4.Length == 4 && tangentsOut != null && i < tangentsOut.Length)
                    tangentsOut[i] = tangents4[0] * w0 + tangents4[1] * w1 + tangents4[2] * w2 + tangents4[3] * w3;
            }
        }
    }
}

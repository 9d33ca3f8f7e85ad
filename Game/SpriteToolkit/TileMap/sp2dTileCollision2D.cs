using System.Collections.Generic;
using NorvoEngine;
using sp2dRuntime.TileMap;

namespace SpriteToolkit
{
    // Edge colliders per chunk traced along its tiles' boxes and 2D outlines: points welded, sides that
    // neighbouring tiles share removed, collinear runs joined. Edge colliders are reused in list order.
    public static class sp2dTileCollision2D
    {
        // Box corners: 0 (min, min), 1 (max, min), 2 (max, max), 3 (min, max); the sides as one closed
        // loop of directed edges, and the same loop the other way round for tiles mirrored once.
        static readonly int[] kBoxEdges = { 0, 1, 1, 2, 2, 3, 3, 0 };
        static readonly int[] kBoxEdgesMirrored = { 0, 3, 3, 2, 2, 1, 1, 0 };
        // Cosine above which a continuing edge counts as going straight on.
        const float kStraight = 0.999f;

        public static void Build(sp2dTileMapComponent map, bool force)
        {
            sp2dTileLayerSettings[] layerSettings = map.settings.GetLayerSettings();
            for (int i = 0; i < map.layers.Length && i < layerSettings.Length; ++i)
            {
                Layer layer = map.layers[i];
                sp2dTileLayerSettings setting = layerSettings[i];
                if (layer == null || layer.IsEmpty() || !setting.buildColliders)
                    continue;
                for (int cy = 0; cy < layer.chunkRows; ++cy)
                    for (int cx = 0; cx < layer.chunkColumns; ++cx)
                    {
                        sp2dTileChunk chunk = layer.GetChunk(cx, cy);
                        if (chunk == null || (!force && !chunk.dirty) || chunk.IsEmpty())
                            continue;
                        BuildChunk(map, chunk, cx * layer.chunkTilesX, cy * layer.chunkTilesY);
                        foreach (EdgeCollider2D collider in chunk.colliders2D)
                            if (collider)
                                collider.sharedMaterial = setting.colliderMaterial2D;
                    }
            }
        }

        public static void BuildChunk(sp2dTileMapComponent map, sp2dTileChunk chunk, int originX, int originY)
        {
            Vector2[] points;
            int[] indices;
            GatherChunkGeometry(map, chunk, originX, originY, out points, out indices);
            if (indices.Length > 4)
            {
                points = MergePoints(points, ref indices);
                indices = DropPairedSegments(indices);
            }
            List<Vector2[]> polylines = LinkSegments(points, indices);
            if (chunk.collider3D)
            {
                sp2dObjectUtil.DestroyImmediate(chunk.collider3D);
                chunk.collider3D = null;
            }
            if (chunk.colliders2D == null)
                chunk.colliders2D = new List<EdgeCollider2D>();
            if (polylines.Count == 0 || !chunk.gameObject)
            {
                chunk.DestroyColliders2D();
                return;
            }
            int p = polylines.Count;
            for (int k = chunk.colliders2D.Count - 1; k >= p; --k)
            {
                sp2dObjectUtil.DestroyImmediate(chunk.colliders2D[k]);
                chunk.colliders2D.RemoveAt(k);
            }
            for (int k = 0; k < chunk.colliders2D.Count; ++k)
                if (!chunk.colliders2D[k])
                    chunk.colliders2D[k] = chunk.gameObject.AddComponent<EdgeCollider2D>();
            while (chunk.colliders2D.Count < p)
                chunk.colliders2D.Add(chunk.gameObject.AddComponent<EdgeCollider2D>());
            for (int k = 0; k < p; ++k)
                chunk.colliders2D[k].points = polylines[k];
        }

        public static void GatherChunkGeometry(sp2dTileMapComponent map, sp2dTileChunk chunk, int originX, int originY,
                                               out Vector2[] points, out int[] indices)
        {
            var gathered = new List<Vector2>();
            var edges = new List<int>();
            sp2dSpriteCollectionData collection = map.GetEffectiveCollection();
            sp2dSpriteDefinition[] definitions = collection ? collection.definitions : new sp2dSpriteDefinition[0];
            GameObject[] prefabs = map.settings.spritePrefabs;
            float rowShift, unusedY;
            map.settings.OddRowShift(out rowShift, out unusedY);
            Vector3 cellSize = map.settings.cellSize;
            for (int y = 0; y < map.chunkTilesY; ++y)
                for (int x = 0; x < map.chunkTilesX; ++x)
                {
                    int index = y * map.chunkTilesX + x;
                    if (index >= chunk.tiles.Length)
                        continue;
                    int raw = chunk.tiles[index];
                    int id = sp2dTileOps.SpriteIdOf(raw);
                    if (id < 0 || id >= definitions.Length || definitions[id] == null)
                        continue;
                    if (prefabs != null && id < prefabs.Length && prefabs[id])
                        continue;
                    var cell = new Vector2(cellSize.x * (x + ((originY + y) & 1) * rowShift), cellSize.y * y);
                    bool flipH = sp2dTileOps.HasFlag(raw, sp2dTileBits.FlipHorizontal);
                    bool flipV = sp2dTileOps.HasFlag(raw, sp2dTileBits.FlipVertical);
                    bool rot = sp2dTileOps.HasFlag(raw, sp2dTileBits.Rotate90);
                    bool reverse = flipH ^ flipV;
                    sp2dSpriteDefinition def = definitions[id];
                    Vector3[] colliderPoints = def.colliderPoints ?? new Vector3[0];
                    if (def.colliderKind == sp2dSpriteDefinition.kColliderBox && colliderPoints.Length >= 2)
                    {
                        int first = gathered.Count;
                        Vector3 min = colliderPoints[0] - colliderPoints[1], max = colliderPoints[0] + colliderPoints[1];
                        var corners = new Vector2[] { new Vector2(min.x, min.y), new Vector2(max.x, min.y),
                                                      new Vector2(max.x, max.y), new Vector2(min.x, max.y) };
                        foreach (Vector2 corner in corners)
                            gathered.Add(cell + sp2dTileOps.TransformTilePoint2D(map, def, corner, flipH, flipV, rot));
                        foreach (int corner in reverse ? kBoxEdgesMirrored : kBoxEdges)
                            edges.Add(first + corner);
                    }
                    else if (def.colliderKind == sp2dSpriteDefinition.kColliderMesh)
                    {
                        AddOutlines(map, def, def.edgeOutlines2D, false, cell, flipH, flipV, rot, reverse, gathered, edges);
                        AddOutlines(map, def, def.polygonOutlines2D, true, cell, flipH, flipV, rot, reverse, gathered, edges);
                    }
                }
            points = gathered.ToArray();
            indices = edges.ToArray();
        }

        static void AddOutlines(sp2dTileMapComponent map, sp2dSpriteDefinition def, sp2dColliderOutline2D[] outlines,
                                bool closed, Vector2 cell, bool flipH, bool flipV, bool rot, bool reverse,
                                List<Vector2> points, List<int> edges)
        {
            if (outlines == null)
                return;
            foreach (sp2dColliderOutline2D outline in outlines)
            {
                if (outline == null || outline.points == null)
                    continue;
                int m = outline.points.Length, b = points.Count;
                foreach (Vector2 point in outline.points)
                    points.Add(cell + sp2dTileOps.TransformTilePoint2D(map, def, point, flipH, flipV, rot));
                if (!closed && !reverse)
                    for (int k = 0; k + 1 < m; ++k)
                        AddEdge(edges, b + k, b + k + 1);
                else if (!closed)
                    for (int k = m - 1; k >= 1; --k)
                        AddEdge(edges, b + k, b + k - 1);
                else if (!reverse)
                    for (int k = 0; k < m; ++k)
                        AddEdge(edges, b + k, b + (k + 1) % m);
                else
                    for (int k = m; k >= 1; --k)
                        AddEdge(edges, b + k % m, b + k - 1);
            }
        }

        static void AddEdge(List<int> edges, int a, int b)
        {
            edges.Add(a);
            edges.Add(b);
        }

        public static int ComparePoints(Vector2 a, Vector2 b)
        {
            int c = sp2dTileWeld.CompareComponent(a.x, b.x);
            return c != 0 ? c : sp2dTileWeld.CompareComponent(a.y, b.y);
        }

        public static Vector2[] MergePoints(Vector2[] points, ref int[] indices)
        {
            return sp2dTileWeld.MergePoints(points, indices, new sp2dVertexOrder2D { points = points }.Compare);
        }

        public static int CompareSegments(int[] a, int[] b) { return sp2dTileWeld.CompareKeys(a, b); }

        public static int[] DropPairedSegments(int[] indices) { return sp2dTileWeld.DropPairedGroups(indices, 2); }

        // Chains edges forwards from their ends into polylines, dropping points where a chain goes
        // straight on. A closed loop comes out with its first point repeated at the end.
        public static List<Vector2[]> LinkSegments(Vector2[] points, int[] edges)
        {
            int count = edges.Length / 2;
            var used = new bool[count];
            var result = new List<Vector2[]>();
            for (int i = 0; i < count; ++i)
            {
                if (used[i])
                    continue;
                used[i] = true;
                int start = edges[2 * i], end = edges[2 * i + 1];
                if (!Valid(points, start) || !Valid(points, end))
                    continue;
                var chain = new List<Vector2> { points[start], points[end] };
                Vector2 dir = (points[end] - points[start]).normalized;
                bool extended = true;
                while (extended)
                {
                    extended = false;
                    for (int j = i + 1; j < count; ++j)
                    {
                        if (used[j] || edges[2 * j] != end || !Valid(points, edges[2 * j + 1]))
                            continue;
                        int next = edges[2 * j + 1];
                        Vector2 newDir = (points[next] - points[end]).normalized;
                        if (Vector2.Dot(newDir, dir) > kStraight)
                            chain.RemoveAt(chain.Count - 1);
                        chain.Add(points[next]);
                        used[j] = true;
                        dir = newDir;
                        end = next;
                        extended = true;
                        break;
                    }
                }
                result.Add(chain.ToArray());
            }
            return result;
        }

        static bool Valid(Vector2[] points, int index) { return index >= 0 && index < points.Length; }
    }
}

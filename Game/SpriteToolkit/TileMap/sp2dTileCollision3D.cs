using System.Collections.Generic;
using NorvoEngine;
using sp2dRuntime.TileMap;

namespace SpriteToolkit
{
    // One mesh collider per chunk joining its tiles' box and mesh colliders, welded, with the faces
    // neighbouring tiles share removed. The chunk owns the collider mesh.
    public static class sp2dTileCollision3D
    {
        // Box corners: bit 0 picks max z, bit 1 max x, bit 2 max y. Triangles of the four side faces
        // (x and y), wound outwards, so a face shared with a neighbour box meets its twin triangle.
        static readonly int[] kBoxTriangles = { 0, 1, 5, 0, 5, 4, 2, 7, 3, 2, 6, 7, 0, 3, 1, 0, 2, 3, 4, 5, 7, 4, 7, 6 };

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
                        if (chunk.collider3D)
                            chunk.collider3D.sharedMaterial = setting.colliderMaterial3D;
                    }
            }
        }

        public static void BuildChunk(sp2dTileMapComponent map, sp2dTileChunk chunk, int originX, int originY)
        {
            Vector3[] vertices;
            int[] indices;
            GatherChunkGeometry(map, chunk, originX, originY, out vertices, out indices);
            if (indices.Length > 6)
            {
                vertices = MergePoints(vertices, ref indices);
                indices = DropPairedTriangles(indices);
            }
            chunk.DestroyColliders2D();
            if (vertices.Length == 0 || !chunk.gameObject)
            {
                chunk.DisposeColliders(map);
                return;
            }
            sp2dObjectUtil.DestroyImmediate(chunk.collisionMesh);
            chunk.collisionMesh = null;
            if (!chunk.collider3D)
            {
                chunk.collider3D = chunk.gameObject.GetComponent<MeshCollider>();
                if (!chunk.collider3D)
                    chunk.collider3D = chunk.gameObject.AddComponent<MeshCollider>();
            }
            Mesh mesh = sp2dObjectUtil.NewMesh();
            mesh.vertices = vertices;
            mesh.triangles = indices;
            mesh.RecalculateBounds();
            chunk.collisionMesh = mesh;
            chunk.collider3D.sharedMesh = mesh;
        }

        public static void GatherChunkGeometry(sp2dTileMapComponent map, sp2dTileChunk chunk, int originX, int originY,
                                               out Vector3[] vertices, out int[] indices)
        {
            var points = new List<Vector3>();
            var triangles = new List<int>();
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
                    var cell = new Vector3(cellSize.x * (x + ((originY + y) & 1) * rowShift), cellSize.y * y, 0);
                    bool flipH = sp2dTileOps.HasFlag(raw, sp2dTileBits.FlipHorizontal);
                    bool flipV = sp2dTileOps.HasFlag(raw, sp2dTileBits.FlipVertical);
                    bool rot = sp2dTileOps.HasFlag(raw, sp2dTileBits.Rotate90);
                    bool reverse = flipH ^ flipV;
                    sp2dSpriteDefinition def = definitions[id];
                    int first = points.Count;
                    Vector3[] colliderPoints = def.colliderPoints ?? new Vector3[0];
                    if (def.colliderKind == sp2dSpriteDefinition.kColliderBox && colliderPoints.Length >= 2)
                    {
                        Vector3 min = colliderPoints[0] - colliderPoints[1], max = colliderPoints[0] + colliderPoints[1];
                        for (int c = 0; c < 8; ++c)
                        {
                            var corner = new Vector3((c & 2) != 0 ? max.x : min.x, (c & 4) != 0 ? max.y : min.y,
                                                     (c & 1) != 0 ? max.z : min.z);
                            points.Add(cell + sp2dTileOps.TransformTilePoint(map, def, corner, flipH, flipV, rot));
                        }
                        for (int i = 0; i < kBoxTriangles.Length; ++i)
                            triangles.Add(first + kBoxTriangles[reverse ? kBoxTriangles.Length - 1 - i : i]);
                    }
                    else if (def.colliderKind == sp2dSpriteDefinition.kColliderMesh && def.colliderIndicesFront != null)
                    {
                        foreach (Vector3 point in colliderPoints)
                            points.Add(cell + sp2dTileOps.TransformTilePoint(map, def, point, flipH, flipV, rot));
                        int[] front = def.colliderIndicesFront;
                        int n = front.Length - front.Length % 3;
                        for (int i = 0; i < n; ++i)
                        {
                            int corner = front[reverse ? n - 1 - i : i];
                            // An index past the sprite's own points would join another tile's.
                            if (corner < 0 || corner >= colliderPoints.Length)
                            {
                                Debug.LogError("Sprite '" + def.name + "' has a collider index past its points; its collider is skipped");
                                triangles.RemoveRange(triangles.Count - i, i);
                                points.RemoveRange(first, points.Count - first);
                                break;
                            }
                            triangles.Add(first + corner);
                        }
                    }
                }
            vertices = points.ToArray();
            indices = triangles.ToArray();
        }

        public static int ComparePoints(Vector3 a, Vector3 b)
        {
            int c = sp2dTileWeld.CompareComponent(a.x, b.x);
            if (c == 0)
                c = sp2dTileWeld.CompareComponent(a.y, b.y);
            if (c == 0)
                c = sp2dTileWeld.CompareComponent(a.z, b.z);
            return c;
        }

        public static Vector3[] MergePoints(Vector3[] vertices, ref int[] indices)
        {
            return sp2dTileWeld.MergePoints(vertices, indices, new sp2dVertexOrder3D { vertices = vertices }.Compare);
        }

        public static int CompareTriangles(int[] a, int[] b) { return sp2dTileWeld.CompareKeys(a, b); }

        public static int[] DropPairedTriangles(int[] indices) { return sp2dTileWeld.DropPairedGroups(indices, 3); }
    }
}

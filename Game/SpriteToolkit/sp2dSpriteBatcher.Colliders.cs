using NorvoEngine;

namespace SpriteToolkit
{
    // The entries' colliders: one mesh collider of all shapes (3D), or one edge collider per outline or
    // box (2D, chosen as soon as any drawn entry's definition is 2D).
    public partial class sp2dSpriteBatcher
    {
        enum ColliderShape
        {
            None,
            Own, // the definition's collider mesh (3D) or outlines (2D)
            Box,
        }

        static ColliderShape ShapeOf(sp2dBatchedSprite entry, sp2dSpriteDefinition definition)
        {
            switch (entry.type)
            {
            case sp2dBatchedSprite.Type.Sprite:
                if (definition == null)
                    return ColliderShape.None;
                if (definition.colliderKind == sp2dSpriteDefinition.kColliderMesh)
                    return ColliderShape.Own;
                return definition.colliderKind == sp2dSpriteDefinition.kColliderBox ? ColliderShape.Box
                                                                                   : ColliderShape.None;
            case sp2dBatchedSprite.Type.TiledSprite:
            case sp2dBatchedSprite.Type.SlicedSprite:
            case sp2dBatchedSprite.Type.ClippedSprite:
                return entry.CheckFlag(sp2dBatchedSprite.Flags.HasBoxCollider) ? ColliderShape.Box : ColliderShape.None;
            default:
                return ColliderShape.None;
            }
        }

        // A sprite's box is stored in its collider points; the other kinds' boxes come from the render build.
        static void BoxOf(sp2dBatchedSprite entry, sp2dSpriteDefinition definition, out Vector3 centre,
                          out Vector3 extents)
        {
            if (entry.type == sp2dBatchedSprite.Type.Sprite)
            {
                Vector3[] points = definition.colliderPoints;
                centre = points.Length > 0 ? points[0] : Vector3.zero;
                extents = points.Length > 1 ? points[1] : Vector3.zero;
            }
            else
            {
                centre = entry.cachedColliderCenter;
                extents = entry.cachedColliderExtents;
            }
        }

        // Removed at once, not at the frame's end: a second build in the same frame must not find them again.
        static void Remove(Component collider)
        {
            if (collider)
                Object.DestroyImmediate(collider);
        }

        static void DestroyAll(EdgeCollider2D[] edges)
        {
            foreach (EdgeCollider2D edge in edges)
                Remove(edge);
        }

        void BuildPhysicsMesh()
        {
            var meshCollider = GetComponent<MeshCollider>();
            // Someone else's collider comes first: leave all colliders alone.
            if (meshCollider && GetComponent<Collider>() != meshCollider)
                return;
            EdgeCollider2D[] edges = GetComponents<EdgeCollider2D>();
            if (!CheckFlag(Flags.GenerateCollider))
            {
                Remove(meshCollider);
                DestroyAll(edges);
                return;
            }
            bool use3D = true;
            int indexCount = 0, vertexCount = 0, pathCount = 0;
            foreach (sp2dBatchedSprite entry in batchedSprites)
            {
                if (!IsBuilt(entry))
                    break;
                sp2dSpriteDefinition definition = entry.GetSpriteDefinition();
                ColliderShape shape = ShapeOf(entry, definition);
                if (shape == ColliderShape.Own)
                {
                    indexCount += definition.colliderIndicesFront.Length;
                    vertexCount += definition.colliderPoints.Length;
                    pathCount += definition.edgeOutlines2D.Length + definition.polygonOutlines2D.Length;
                }
                else if (shape == ColliderShape.Box)
                {
                    indexCount += 36;
                    vertexCount += 8;
                    pathCount += 1;
                }
                if (definition != null && definition.physicsKind == sp2dSpriteDefinition.kPhysics2D)
                    use3D = false;
            }
            if ((use3D && indexCount == 0) || (!use3D && pathCount == 0))
            {
                if (colliderMesh)
                    Object.Destroy(colliderMesh);
                colliderMesh = null;
                Remove(meshCollider);
                DestroyAll(edges);
                return;
            }
            if (use3D)
            {
                DestroyAll(edges);
                BuildMeshCollider3D(meshCollider, CheckFlag(Flags.FlattenDepth), vertexCount, indexCount);
            }
            else
            {
                if (colliderMesh)
                    Object.Destroy(colliderMesh);
                Remove(meshCollider);
                BuildEdgeColliders2D(edges, pathCount);
            }
        }

        void BuildMeshCollider3D(MeshCollider meshCollider, bool flatten, int vertexCount, int indexCount)
        {
            if (!meshCollider)
                meshCollider = gameObject.AddComponent<MeshCollider>();
            if (!colliderMesh)
            {
                colliderMesh = new Mesh();
                colliderMesh.hideFlags = kOwnMeshFlags;
            }
            else
                colliderMesh.Clear();
            var vertices = new Vector3[vertexCount];
            var indices = new int[indexCount];
            int vOff = 0, iOff = 0;
            Matrix4x4 s = ScaleMatrix();
            foreach (sp2dBatchedSprite entry in batchedSprites)
            {
                if (!IsBuilt(entry))
                    break;
                sp2dSpriteDefinition definition = entry.GetSpriteDefinition();
                ColliderShape shape = ShapeOf(entry, definition);
                if (shape == ColliderShape.None)
                    continue;
                Matrix4x4 m = s * entry.relativeMatrix;
                if (flatten)
                    m.m23 = 0;
                if (shape == ColliderShape.Own)
                {
                    sp2dSpriteGeometry.SetColliderMeshData(vertices, indices, vOff, iOff, vOff, definition, m,
                                                           entry.baseScale);
                    vOff += definition.colliderPoints.Length;
                    iOff += definition.colliderIndicesFront.Length;
                }
                else
                {
                    Vector3 centre, extents;
                    BoxOf(entry, definition, out centre, out extents);
                    sp2dSpriteGeometry.SetBoxMeshData(vertices, indices, vOff, iOff, vOff, centre, extents, m,
                                                      entry.baseScale);
                    vOff += 8;
                    iOff += 36;
                }
            }
            colliderMesh.vertices = vertices;
            colliderMesh.triangles = indices;
            meshCollider.sharedMesh = colliderMesh;
        }

        static Vector2 Place(Matrix4x4 m, Vector2 point)
        {
            Vector3 placed = m.MultiplyPoint(new Vector3(point.x, point.y, 0));
            return new Vector2(placed.x, placed.y);
        }

        void BuildEdgeColliders2D(EdgeCollider2D[] edges, int pathCount)
        {
            for (int i = pathCount; i < edges.Length; ++i)
                Remove(edges[i]);
            if (pathCount > edges.Length)
            {
                var grown = new EdgeCollider2D[pathCount];
                for (int i = 0; i < pathCount; ++i)
                    grown[i] = i < edges.Length ? edges[i] : gameObject.AddComponent<EdgeCollider2D>();
                edges = grown;
            }
            Matrix4x4 s = ScaleMatrix();
            int p = 0;
            var boxPath = new Vector2[5];
            foreach (sp2dBatchedSprite entry in batchedSprites)
            {
                if (!IsBuilt(entry))
                    break;
                sp2dSpriteDefinition definition = entry.GetSpriteDefinition();
                ColliderShape shape = ShapeOf(entry, definition);
                if (shape == ColliderShape.None)
                    continue;
                Matrix4x4 m = s * entry.relativeMatrix;
                if (shape == ColliderShape.Own)
                {
                    foreach (sp2dColliderOutline2D outline in definition.edgeOutlines2D)
                        edges[p++].points = PlaceOutline(m, outline.points, false);
                    foreach (sp2dColliderOutline2D outline in definition.polygonOutlines2D)
                        edges[p++].points = PlaceOutline(m, outline.points, true);
                }
                else
                {
                    Vector3 centre, extents;
                    BoxOf(entry, definition, out centre, out extents);
                    Vector3 min = centre - extents, max = centre + extents;
                    boxPath[0] = Place(m, new Vector2(min.x, min.y));
                    boxPath[1] = Place(m, new Vector2(max.x, min.y));
                    boxPath[2] = Place(m, new Vector2(max.x, max.y));
                    boxPath[3] = Place(m, new Vector2(min.x, max.y));
                    boxPath[4] = boxPath[0];
                    edges[p++].points = boxPath;
                }
            }
        }

        // A polygon is closed by repeating its first point.
        static Vector2[] PlaceOutline(Matrix4x4 m, Vector2[] points, bool closed)
        {
            var placed = new Vector2[points.Length + (closed && points.Length > 0 ? 1 : 0)];
            for (int i = 0; i < points.Length; ++i)
                placed[i] = Place(m, points[i]);
            if (placed.Length > points.Length)
                placed[points.Length] = placed[0];
            return placed;
        }
    }
}

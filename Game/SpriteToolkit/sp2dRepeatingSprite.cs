using NorvoEngine;

namespace SpriteToolkit
{
    // Fills `dimensions` (texels of the current definition) with copies of the sprite laid edge to edge,
    // the last column and row cut. Every geometry change rebuilds the whole mesh; the vertex and index
    // arrays are replaced only when the copy count changes.
    public class sp2dRepeatingSprite : sp2dSizedSprite
    {
        public Vector2 dimensions = new Vector2(50, 50);
        public int anchor;

        Vector3[] positions;
        Vector2[] uvs;
        Color32[] colors;
        Vector3[] normals;
        Vector4[] tangents;
        int[] indices;

        public Vector2 Dimensions
        {
            get { return dimensions; }
            set
            {
                if (value == dimensions)
                    return;
                dimensions = value;
                UpdateGeometry();
                UpdateCollider();
            }
        }

        public int Anchor
        {
            get { return anchor; }
            set
            {
                if (value == anchor)
                    return;
                anchor = value;
                UpdateGeometry();
                UpdateCollider();
            }
        }

        // The colour array, refilled in place while the copy count stays.
        public Color32[] Colors { get { return colors; } }

        protected override void Awake()
        {
            base.Awake();
            CreateMesh();
            if (!collection)
                return;
            FixSpriteIdForWakeUp();
            Build();
            if (!boxCollider)
                boxCollider = GetComponent<BoxCollider>();
            if (!boxCollider2D)
                boxCollider2D = GetComponent<BoxCollider2D>();
        }

        public override int GetCurrentVertexCount() { return 16; }

        public override void Build()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            int vertexCount, indexCount;
            sp2dSpriteGeometry.GetTiledSpriteGeometryCounts(out vertexCount, out indexCount, definition, dimensions);
            if (uvs == null || uvs.Length != vertexCount)
            {
                uvs = new Vector2[vertexCount];
                positions = new Vector3[vertexCount];
                colors = new Color32[vertexCount];
            }
            if (indices == null || indices.Length != indexCount)
                indices = new int[indexCount];
            normals = new Vector3[HasAny(definition.normals) ? vertexCount : 0];
            tangents = new Vector4[HasAny(definition.tangents) ? vertexCount : 0];
            sp2dSpriteGeometry.SetTiledSpriteGeometry(positions, uvs, 0, out boundsCenter, out boundsExtents, definition,
                                                      scale, dimensions, anchor, ColliderOffsetZ(), ColliderExtentZ());
            sp2dSpriteGeometry.SetTiledSpriteIndices(indices, 0, 0, definition, dimensions);
            if ((normals.Length > 0 || tangents.Length > 0) && definition.positions.Length >= 4)
            {
                Vector3 p0 = definition.positions[0], p3 = definition.positions[3];
                Vector2 t = definition.texelSize;
                var c0 = new Vector3(p0.x * dimensions.x * t.x * scale.x, p0.y * dimensions.y * t.y * scale.y, 0);
                var c1 = new Vector3(p3.x * dimensions.x * t.x * scale.x, p3.y * dimensions.y * t.y * scale.y, 0);
                sp2dSpriteGeometry.SetSpriteVertexNormals(positions, c0, c1, definition.normals, definition.tangents,
                                                          normals, tangents);
            }
            WriteColors(colors, vertexCount);
            if (!mesh)
                CreateMesh();
            mesh.Clear();
            mesh.vertices = positions;
            mesh.colors32 = colors;
            mesh.uv = uvs;
            mesh.normals = normals;
            mesh.tangents = tangents;
            mesh.triangles = indices;
            RecalculateBounds();
            GiveMeshToFilter();
            UpdateCollider();
            UpdateMaterial();
        }

        protected override void UpdateVertices() { Build(); }
        protected override void UpdateGeometry() { Build(); }

        protected override void UpdateColors()
        {
            if (colors == null || colors.Length == 0)
                Build();
            if (colors == null || !mesh)
                return;
            WriteColors(colors, colors.Length);
            mesh.colors32 = colors;
        }

        public override void ResizeByBounds(Vector3 dMin, Vector3 dMax)
        {
            Dimensions = ResizeDimensionsByBounds(dimensions, anchor, dMin, dMax);
        }
    }
}

using NorvoEngine;

namespace SpriteToolkit
{
    // A resizable panel: the sprite's four border strips keep their local size while the middle row and
    // column stretch over `dimensions` (texels of the current definition). Always 16 vertices; the centre
    // cell can be left out. A definition that is not a plain quad draws nothing.
    public class sp2dNineSliceSprite : sp2dSizedSprite
    {
        public Vector2 dimensions = new Vector2(50, 50);
        public int anchor;
        public bool borderOnly;
        public bool legacyMode;
        // Fractions of the definition's quad height (top, bottom) and width (left, right).
        public float borderTop = 0.2f, borderBottom = 0.2f, borderLeft = 0.2f, borderRight = 0.2f;

        Vector3[] positions;
        Vector2[] uvs;
        Color32[] colors;
        Vector3[] normals;
        Vector4[] tangents;
        int[] indices;

        public Vector2 Dimensions
        {
            get { return dimensions; }
            set { SetDimensions(value); }
        }

        public void SetDimensions(Vector2 value)
        {
            if (value == dimensions)
                return;
            dimensions = value;
            UpdateGeometry();
            UpdateCollider();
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

        public bool BorderOnly
        {
            get { return borderOnly; }
            set
            {
                if (value == borderOnly)
                    return;
                borderOnly = value;
                UpdateIndices();
            }
        }

        public void SetBorder(float left, float bottom, float right, float top)
        {
            if (left == borderLeft && bottom == borderBottom && right == borderRight && top == borderTop)
                return;
            borderLeft = left;
            borderBottom = bottom;
            borderRight = right;
            borderTop = top;
            UpdateGeometry();
        }

        protected override void Awake()
        {
            base.Awake();
            CreateMesh();
            if (!boxCollider)
                boxCollider = GetComponent<BoxCollider>();
            if (!boxCollider2D)
                boxCollider2D = GetComponent<BoxCollider2D>();
            if (collection)
            {
                FixSpriteIdForWakeUp();
                Build();
            }
        }

        public override int GetCurrentVertexCount() { return 16; }

        public override void Build()
        {
            if (legacyMode)
                UpgradeLegacy();
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            uvs = new Vector2[16];
            positions = new Vector3[16];
            colors = new Color32[16];
            normals = new Vector3[HasAny(definition.normals) ? 16 : 0];
            tangents = new Vector4[HasAny(definition.tangents) ? 16 : 0];
            SetIndices(definition);
            SetGeometry(definition);
            WriteColors(colors, 16);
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

        void SetIndices(sp2dSpriteDefinition definition)
        {
            indices = new int[borderOnly ? 48 : 54];
            sp2dSpriteGeometry.SetSlicedSpriteIndices(indices, 0, 0, definition, borderOnly);
        }

        void SetGeometry(sp2dSpriteDefinition definition)
        {
            sp2dSpriteGeometry.SetSlicedSpriteGeometry(positions, uvs, 0, out boundsCenter, out boundsExtents, definition,
                                                       scale, dimensions, new Vector2(borderLeft, borderBottom),
                                                       new Vector2(borderRight, borderTop), anchor, ColliderOffsetZ(),
                                                       ColliderExtentZ());
            if (normals.Length > 0 || tangents.Length > 0)
                sp2dSpriteGeometry.SetSpriteVertexNormals(positions, positions[0], positions[15], definition.normals,
                                                          definition.tangents, normals, tangents);
            if (!IsPlainQuad(definition))
                for (int i = 0; i < positions.Length; ++i)
                    positions[i] = Vector3.zero;
        }

        protected override void UpdateVertices() { RefreshGeometry(); }
        protected override void UpdateGeometry() { RefreshGeometry(); }

        void RefreshGeometry()
        {
            if (positions == null || positions.Length == 0)
                Build();
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null || positions == null || !mesh)
                return;
            SetGeometry(definition);
            mesh.vertices = positions;
            mesh.uv = uvs;
            mesh.normals = normals;
            mesh.tangents = tangents;
            RecalculateBounds();
            UpdateCollider();
        }

        protected override void UpdateColors()
        {
            if (colors == null || colors.Length == 0)
                Build();
            if (colors == null || !mesh)
                return;
            WriteColors(colors, 16);
            mesh.colors32 = colors;
        }

        void UpdateIndices()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (!mesh || definition == null)
                return;
            SetIndices(definition);
            mesh.triangles = indices;
        }

        public override void ResizeByBounds(Vector3 dMin, Vector3 dMax)
        {
            SetDimensions(ResizeDimensionsByBounds(dimensions, anchor, dMin, dMax));
        }

        // The older form kept the panel's size in `scale` and its pivot in the definition's own offset.
        void UpgradeLegacy()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            Vector3 c = definition.untrimmedBounds[0], s = definition.untrimmedBounds[1];
            Vector2 t = definition.texelSize;
            float w = s.x, h = s.y;
            // (x, y, anchor), first match wins.
            float[,] candidates = { { 0, -h / 2, 7 },      { 0, 0, 4 },      { 0, h / 2, 1 },
                                    { -w / 2, -h / 2, 8 }, { -w / 2, 0, 5 }, { -w / 2, h / 2, 2 },
                                    { w / 2, -h / 2, 6 },  { w / 2, 0, 3 },  { w / 2, h / 2, 0 } };
            anchor = -1;
            for (int i = 0; i < 9 && anchor < 0; ++i)
                if (IsClose(c.x, candidates[i, 0], w) && IsClose(c.y, candidates[i, 1], h))
                    anchor = (int)candidates[i, 2];
            if (anchor < 0)
            {
                Debug.LogError("Panel '" + name + "': its old pivot is not one of the nine anchors; centred instead");
                anchor = 4;
            }
            dimensions = new Vector2(scale.x * s.x / t.x, scale.y * s.y / t.y);
            scale = new Vector3(1, 1, 1);
            legacyMode = false;
        }

        static bool IsClose(float a, float b, float size) { return Mathf.Abs(Mathf.Abs(a - b) / size) < 0.01f; }
    }
}

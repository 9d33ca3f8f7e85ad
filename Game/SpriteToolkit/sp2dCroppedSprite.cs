using NorvoEngine;

namespace SpriteToolkit
{
    // Shows the part of its sprite between two corners given as fractions of the untrimmed rectangle,
    // as one quad. Every corner change rebuilds the mesh; a definition that is not a plain quad draws nothing.
    public class sp2dCroppedSprite : sp2dSizedSprite
    {
        public Vector2 clipBottomLeft = new Vector2(0, 0);
        public Vector2 clipTopRight = new Vector2(1, 1);
        Rect clipRect = new Rect(0, 0, 0, 0);

        Vector3[] positions;
        Vector2[] uvs;
        Color32[] colors;
        Vector3[] normals;
        Vector4[] tangents;

        public Rect ClipRect
        {
            get
            {
                clipRect = new Rect(clipBottomLeft.x, clipBottomLeft.y, clipTopRight.x - clipBottomLeft.x,
                                    clipTopRight.y - clipBottomLeft.y);
                return clipRect;
            }
            set
            {
                ClipBottomLeft = new Vector2(value.x, value.y);
                ClipTopRight = new Vector2(value.x + value.width, value.y + value.height);
            }
        }

        public Vector2 ClipBottomLeft
        {
            get { return clipBottomLeft; }
            set
            {
                if (value == clipBottomLeft)
                    return;
                clipBottomLeft = value;
                Build();
                UpdateCollider();
            }
        }

        public Vector2 ClipTopRight
        {
            get { return clipTopRight; }
            set
            {
                if (value == clipTopRight)
                    return;
                clipTopRight = value;
                Build();
                UpdateCollider();
            }
        }

        protected override void Awake()
        {
            base.Awake();
            CreateMesh();
            if (collection)
            {
                FixSpriteIdForWakeUp();
                Build();
            }
        }

        public override int GetCurrentVertexCount() { return 4; }

        // Like the plain sprite: the scale changes, not the crop corners.
        public override void ResizeByBounds(Vector3 dMin, Vector3 dMax) { ResizeScaleByBounds(dMin, dMax); }

        public override void Build()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            uvs = new Vector2[4];
            positions = new Vector3[4];
            colors = new Color32[4];
            normals = new Vector3[HasAny(definition.normals) ? 4 : 0];
            tangents = new Vector4[HasAny(definition.tangents) ? 4 : 0];
            SetGeometry(definition);
            SetColors(definition);
            if (!mesh)
                CreateMesh();
            mesh.Clear();
            mesh.vertices = positions;
            mesh.colors32 = colors;
            mesh.uv = uvs;
            mesh.normals = normals;
            mesh.tangents = tangents;
            var triangles = new int[6];
            sp2dSpriteGeometry.SetClippedSpriteIndices(triangles, 0, 0, definition);
            mesh.triangles = triangles;
            RecalculateBounds();
            GiveMeshToFilter();
            UpdateCollider();
            UpdateMaterial();
        }

        void SetGeometry(sp2dSpriteDefinition definition)
        {
            sp2dSpriteGeometry.SetClippedSpriteGeometry(positions, uvs, 0, out boundsCenter, out boundsExtents,
                                                        definition, scale, clipBottomLeft, clipTopRight,
                                                        ColliderOffsetZ(), ColliderExtentZ());
            if (normals.Length > 0 || tangents.Length > 0)
                sp2dSpriteGeometry.SetSpriteVertexNormals(positions, positions[0], positions[3], definition.normals,
                                                          definition.tangents, normals, tangents);
            if (!IsPlainQuad(definition))
                for (int i = 0; i < positions.Length; ++i)
                    positions[i] = Vector3.zero;
        }

        void SetColors(sp2dSpriteDefinition definition)
        {
            if (definition.positions.Length == 4)
                WriteColors(colors, 4);
        }

        protected override void UpdateVertices() { RefreshGeometry(); }
        protected override void UpdateGeometry() { RefreshGeometry(); }

        // The collider is left alone: the base's scale setter refits it after this.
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
        }

        protected override void UpdateColors()
        {
            if (colors == null || colors.Length == 0)
                Build();
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (colors == null || !mesh || definition == null)
                return;
            SetColors(definition);
            mesh.colors32 = colors;
        }
    }
}

using NorvoEngine;

namespace SpriteToolkit
{
    // The plain sprite: draws its current definition as the collection stores it, through one dynamic
    // mesh of its own. Texture coordinates and triangles are the definition's own arrays, never copied;
    // the sprite's arrays are replaced only when a definition needs other lengths. Owns its mesh and its
    // collider mesh and destroys them with itself.
    public class sp2dSprite : sp2dBaseSprite
    {
        // Meshes the toolkit makes for itself are not saved with the scene.
        const HideFlags kOwnMeshFlags = HideFlags.DontSave;
        // Most definitions have neither normals nor tangents: every sprite holds these two then (a frame
        // switch tests their lengths, and one shared array costs no memory read of its own per sprite).
        static readonly Vector3[] kNoNormals = new Vector3[0];
        static readonly Vector4[] kNoTangents = new Vector4[0];

        Mesh mesh;
        Vector3[] vertexPositions;
        Vector3[] vertexNormals;
        Vector4[] vertexTangents;
        Color32[] vertexColors;
        // What the mesh's bounds were last set to, and what they were made from: the definition's centre
        // and size, the scale and the sorting order (a switch to a frame of the same size then builds
        // no bounds at all).
        Vector3 meshBoundsCentre, meshBoundsExtents;
        Vector3 boundsMadeFromCentre, boundsMadeFromSize, boundsMadeWithScale;
        int boundsMadeWithOrder;
        bool hasMeshBounds;

        protected override void Awake()
        {
            base.Awake();
            CreateMesh();
            if (collection)
            {
                // Out of range from the scene: show sprite 0, without an event.
                if (spriteId < 0 || spriteId >= collection.GetCount())
                    spriteId = 0;
                Build();
            }
        }

        void CreateMesh()
        {
            mesh = new Mesh();
            mesh.MarkDynamic();
            mesh.hideFlags = kOwnMeshFlags;
            MeshFilter filter = GetComponent<MeshFilter>();
            if (filter)
                filter.mesh = mesh;
        }

        void OnDestroy()
        {
            if (mesh)
                Object.Destroy(mesh);
            if (colliderMesh)
                Object.Destroy(colliderMesh);
        }

        public override void ForceRebuild()
        {
            base.ForceRebuild();
            MeshFilter filter = GetComponent<MeshFilter>();
            if (filter)
                filter.mesh = mesh;
        }

        public override int GetCurrentVertexCount() { return vertexPositions != null ? vertexPositions.Length : 0; }

        public override void Build()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            int n = definition.positions.Length;
            // Buffers of the definition's length are built into again: every slot is written.
            if (vertexPositions == null || vertexPositions.Length != n)
            {
                vertexPositions = new Vector3[n];
                vertexColors = new Color32[n];
            }
            vertexNormals = FitArray(vertexNormals, definition.normals, kNoNormals);
            vertexTangents = FitArray(vertexTangents, definition.tangents, kNoTangents);
            SetPositions(vertexPositions, vertexNormals, vertexTangents);
            SetColors(vertexColors);
            if (!mesh)
                CreateMesh();
            mesh.Clear();
            mesh.vertices = vertexPositions;
            mesh.normals = vertexNormals;
            mesh.tangents = vertexTangents;
            mesh.colors32 = vertexColors;
            mesh.uv = definition.uvs;
            mesh.triangles = definition.indices;
            SetMeshBounds(definition, true);
            UpdateMaterial();
            CreateCollider();
        }

        protected override void UpdateVertices()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (!mesh || definition == null)
                return;
            int n = definition.positions.Length;
            if (vertexPositions == null || vertexPositions.Length != n)
            {
                vertexPositions = new Vector3[n];
                vertexColors = new Color32[n];
            }
            vertexNormals = FitArray(vertexNormals, definition.normals, kNoNormals);
            vertexTangents = FitArray(vertexTangents, definition.tangents, kNoTangents);
            SetPositions(vertexPositions, vertexNormals, vertexTangents);
            SetColors(vertexColors);
            mesh.Clear();
            mesh.vertices = vertexPositions;
            mesh.normals = vertexNormals;
            mesh.tangents = vertexTangents;
            mesh.colors32 = vertexColors;
            mesh.uv = definition.uvs;
            SetMeshBounds(definition, true);
            mesh.triangles = definition.indices;
        }

        // The sprite's array when it already has the definition's length, else one of that length (the
        // shared empty one for none).
        static T[] FitArray<T>(T[] own, T[] definitions, T[] none)
        {
            int length = definitions != null ? definitions.Length : 0;
            if (own != null && own.Length == length)
                return own;
            return length == 0 ? none : new T[length];
        }

        protected override void UpdateGeometry()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (!mesh || vertexPositions == null || vertexPositions.Length == 0 || definition == null)
                return;
            // Most frames have neither normals nor tangents, like the frame before: only positions, texture
            // coordinates and bounds can differ then.
            if (vertexNormals != null && vertexNormals.Length == 0 && vertexTangents != null &&
                vertexTangents.Length == 0 && IsEmpty(definition.normals) && IsEmpty(definition.tangents))
            {
                if (SetPositions(definition, vertexPositions, vertexNormals, vertexTangents))
                    mesh.vertices = vertexPositions;
                mesh.uv = definition.uvs;
                SetMeshBounds(definition, false);
                return;
            }
            Vector3[] shownNormals = vertexNormals;
            Vector4[] shownTangents = vertexTangents;
            vertexNormals = FitArray(vertexNormals, definition.normals, kNoNormals);
            vertexTangents = FitArray(vertexTangents, definition.tangents, kNoTangents);
            // The frames of an animation often share one quad: what did not change is not sent again (a
            // channel cleared again, or the same positions, would still mark the whole mesh changed).
            if (SetPositions(definition, vertexPositions, vertexNormals, vertexTangents))
                mesh.vertices = vertexPositions;
            if (!StaysEmpty(shownNormals, vertexNormals))
                mesh.normals = vertexNormals;
            if (!StaysEmpty(shownTangents, vertexTangents))
                mesh.tangents = vertexTangents;
            mesh.uv = definition.uvs;
            SetMeshBounds(definition, false);
        }

        // The mesh's bounds from the current definition; unchanged ones are sent again only when forced.
        void SetMeshBounds(sp2dSpriteDefinition definition, bool force)
        {
            Vector3[] made = definition.bounds;
            if (!force && hasMeshBounds && MadeFromTheSame(made))
                return;
            boundsMadeFromCentre = made[0];
            boundsMadeFromSize = made[1];
            boundsMadeWithScale = scale;
            boundsMadeWithOrder = sortingOrder;
            Bounds bounds = MeshBoundsForSortingOrder(GetBounds(definition), sortingOrder);
            Vector3 c = bounds.center, e = bounds.extents;
            if (!force && hasMeshBounds && c.x == meshBoundsCentre.x && c.y == meshBoundsCentre.y &&
                c.z == meshBoundsCentre.z && e.x == meshBoundsExtents.x && e.y == meshBoundsExtents.y &&
                e.z == meshBoundsExtents.z)
                return;
            mesh.bounds = bounds;
            meshBoundsCentre = c;
            meshBoundsExtents = e;
            hasMeshBounds = true;
        }

        // Compared exactly: a NaN anywhere counts as a change, and the bounds are built again.
        bool MadeFromTheSame(Vector3[] made)
        {
            Vector3 c = made[0], s = made[1];
            return c.x == boundsMadeFromCentre.x && c.y == boundsMadeFromCentre.y && c.z == boundsMadeFromCentre.z &&
                   s.x == boundsMadeFromSize.x && s.y == boundsMadeFromSize.y && s.z == boundsMadeFromSize.z &&
                   scale.x == boundsMadeWithScale.x && scale.y == boundsMadeWithScale.y &&
                   scale.z == boundsMadeWithScale.z && sortingOrder == boundsMadeWithOrder;
        }

        static bool IsEmpty<T>(T[] values) { return values == null || values.Length == 0; }

        static bool StaysEmpty<T>(T[] shown, T[] next)
        {
            return shown != null && shown.Length == 0 && next.Length == 0;
        }

        protected override void UpdateColors()
        {
            if (!mesh || vertexColors == null || vertexColors.Length == 0)
                return;
            SetColors(vertexColors);
            mesh.colors32 = vertexColors;
        }

        protected override void UpdateMaterial()
        {
            Renderer renderer = GetCachedRenderer();
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (renderer && definition != null && renderer.sharedMaterial != definition.materialInstance)
                renderer.material = definition.materialInstance;
        }

        public override void ResizeByBounds(Vector3 dMin, Vector3 dMax) { ResizeScaleByBounds(dMin, dMax); }

        public static sp2dSprite AddComponent(GameObject target, sp2dSpriteCollectionData spriteCollection, int id)
        {
            return sp2dBaseSprite.AddComponent<sp2dSprite>(target, spriteCollection, id);
        }

        public static sp2dSprite AddComponent(GameObject target, sp2dSpriteCollectionData spriteCollection,
                                              string spriteName)
        {
            return sp2dBaseSprite.AddComponent<sp2dSprite>(target, spriteCollection, spriteName);
        }

        public static GameObject CreateFromTexture(Texture texture, sp2dCollectionSizeSettings size, Rect region,
                                                   Vector2 anchor)
        {
            return sp2dBaseSprite.CreateFromTexture<sp2dSprite>(texture, size, region, anchor);
        }
    }
}

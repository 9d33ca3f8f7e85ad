using NorvoEngine;

namespace SpriteToolkit
{
    // What the nine-slice, repeating and cropped sprites share: a dynamic mesh of their own (made at
    // wake-up, destroyed with the component), the box the geometry routines report, a box collider fitted
    // to it on request, and the renderer's material following the definition.
    public abstract class sp2dSizedSprite : sp2dBaseSprite
    {
        // Meshes the toolkit makes for itself are not saved with the scene.
        const HideFlags kOwnMeshFlags = HideFlags.DontSave;

        public bool fitBoxCollider;
        public Vector3 boundsCenter = Vector3.zero;
        public Vector3 boundsExtents = Vector3.zero;
        protected Mesh mesh;

        public bool FitBoxCollider
        {
            get { return fitBoxCollider; }
            set
            {
                if (value == fitBoxCollider)
                    return;
                fitBoxCollider = value;
                UpdateCollider();
            }
        }

        protected void CreateMesh()
        {
            mesh = new Mesh();
            mesh.MarkDynamic();
            mesh.hideFlags = kOwnMeshFlags;
            GiveMeshToFilter();
        }

        protected void GiveMeshToFilter()
        {
            MeshFilter filter = GetComponent<MeshFilter>();
            if (filter)
                filter.mesh = mesh;
        }

        protected void FixSpriteIdForWakeUp()
        {
            // Out of range from the scene: show sprite 0, without an event.
            if (spriteId < 0 || spriteId >= collection.GetCount())
                spriteId = 0;
        }

        void OnDestroy()
        {
            if (mesh)
                Object.Destroy(mesh);
        }

        protected void RecalculateBounds()
        {
            mesh.RecalculateBounds();
            mesh.bounds = MeshBoundsForSortingOrder(mesh.bounds, sortingOrder);
        }

        // The collider depth comes from the box collider when the sprite has one.
        protected float ColliderOffsetZ() { return boxCollider ? boxCollider.center.z : 0f; }
        protected float ColliderExtentZ() { return boxCollider ? boxCollider.size.z * 0.5f : 0.5f; }

        protected void WriteColors(Color32[] colors, int count)
        {
            bool premultiply = collectionInstance && collectionInstance.premultipliedAlpha;
            sp2dSpriteGeometry.SetSpriteColors(colors, 0, count, color, premultiply);
        }

        protected static bool IsPlainQuad(sp2dSpriteDefinition definition)
        {
            return definition.positions.Length == 4 && !definition.customMesh;
        }

        protected static bool HasAny<T>(T[] array) { return array != null && array.Length > 0; }

        public override void CreateCollider() { UpdateCollider(); }

        // Fits only colliders already cached; none is made, enabled or removed here.
        public override void UpdateCollider()
        {
            if (!fitBoxCollider)
                return;
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            if (definition.physicsKind == sp2dSpriteDefinition.kPhysics3D && boxCollider)
            {
                boxCollider.size = 2 * boundsExtents;
                boxCollider.center = boundsCenter;
            }
            else if (definition.physicsKind == sp2dSpriteDefinition.kPhysics2D && boxCollider2D)
            {
                boxCollider2D.size = new Vector2(2 * boundsExtents.x, 2 * boundsExtents.y);
                boxCollider2D.center = new Vector2(boundsCenter.x, boundsCenter.y);
            }
        }

        protected override void UpdateMaterial()
        {
            Renderer renderer = GetComponent<Renderer>();
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (renderer && definition != null && renderer.sharedMaterial != definition.materialInstance)
                renderer.material = definition.materialInstance;
        }

        // Moves the box's minimum corner by dMin and its maximum by dMax, as new dimensions (in texels)
        // about the anchor; the scale stays. Returns the new dimensions for the caller to set.
        protected Vector2 ResizeDimensionsByBounds(Vector2 dimensions, int anchor, Vector3 dMin, Vector3 dMax)
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return dimensions;
            Vector2 t = definition.texelSize;
            var box = new Vector2(dimensions.x * t.x, dimensions.y * t.y);
            var oldSize = new Vector3(box.x * scale.x, box.y * scale.y, 0);
            var pivot = Vector2.zero;
            if (anchor >= 0 && anchor <= 8)
                pivot = new Vector2((anchor % 3) * 0.5f, (anchor / 3) * 0.5f);
            var oldMin = new Vector3(-pivot.x * oldSize.x, -pivot.y * oldSize.y, 0);
            Vector3 n = oldSize + dMax - dMin;
            n.x /= box.x;
            n.y /= box.y;
            // Never below a tenth of a texel: that edge stays where it is.
            if (Mathf.Abs(box.x * n.x) < t.x * 0.1f && Mathf.Abs(n.x) < Mathf.Abs(scale.x))
            {
                dMin.x = 0;
                n.x = scale.x;
            }
            if (Mathf.Abs(box.y * n.y) < t.y * 0.1f && Mathf.Abs(n.y) < Mathf.Abs(scale.y))
            {
                dMin.y = 0;
                n.y = scale.y;
            }
            var factor = new Vector2(Mathf.Approximately(scale.x, 0f) ? 0f : n.x / scale.x,
                                     Mathf.Approximately(scale.y, 0f) ? 0f : n.y / scale.y);
            var scaledMin = new Vector3(oldMin.x * factor.x, oldMin.y * factor.y, 0);
            Vector3 offset = dMin + oldMin - scaledMin;
            offset.z = 0;
            transform.position = transform.TransformPoint(offset);
            return new Vector2(dimensions.x * factor.x, dimensions.y * factor.y);
        }
    }
}

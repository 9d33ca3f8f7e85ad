using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NorvoEngine;
using Object = NorvoEngine.Object;
using World;

namespace SpriteToolkit
{
    // The abstract sprite: a collection and a clamped sprite id, tint, a scale baked into the mesh
    // (negative components mirror), the renderer's sorting order and the colliders made from the
    // definition. Every change ends in one of six operations each sprite kind implements; which one, and
    // in which order, is decided here. Changed is raised, on the main thread inside the setter, after a
    // new sprite id or scale and after a forced rebuild.
    public abstract class sp2dBaseSprite : MonoBehaviour, sp2dSpriteCollectionUser
    {
        // The z step per sorting order that keeps mesh bounds in draw order.
        const float kSortingOrderDepth = 0.01f;
        // A 3D box that is not wanted is moved out of every query's way.
        static readonly Vector3 kParkedBoxCentre = new Vector3(0, 0, -100000);

        public sp2dSpriteCollectionData collection;
        protected sp2dSpriteCollectionData collectionInstance;
        // What a frame switch reads sits together, before the colliders.
        Renderer cachedRenderer;

        public event Action<sp2dBaseSprite> Changed;

        protected BoxCollider2D boxCollider2D;
        // 2D colliders the sprite added, reused: the ones not needed are disabled, never destroyed.
        protected List<PolygonCollider2D> polygonColliders2D = new List<PolygonCollider2D>(1);
        protected List<EdgeCollider2D> edgeColliders2D = new List<EdgeCollider2D>(1);
        protected BoxCollider boxCollider;
        protected MeshCollider meshCollider;
        protected Vector3[] colliderMeshPoints;
        protected Mesh colliderMesh;

        public Color color = Color.white;
        public Vector3 scale = new Vector3(1, 1, 1);
        public int spriteId;
        public int sortingOrder;

        public virtual bool UsesCollection(sp2dSpriteCollectionData other) { return collection == other; }

        public virtual void ForceRebuild()
        {
            if (!collection)
                return;
            collectionInstance = collection.GetEffectiveInstance();
            if (!HasDefinitions())
                return;
            if (spriteId < 0 || spriteId >= collectionInstance.definitions.Length)
                SetSpriteId(0);
            Build();
            RaiseChanged();
        }

        public virtual bool NeedBoxCollider() { return false; }

        public virtual void ResizeByBounds(Vector3 dMin, Vector3 dMax) { }

        public abstract void Build();
        public abstract int GetCurrentVertexCount();
        protected abstract void UpdateVertices();
        protected abstract void UpdateGeometry();
        protected abstract void UpdateColors();
        protected abstract void UpdateMaterial();

        public sp2dSpriteCollectionData GetCollection() { return collection; }

        public void SetCollection(sp2dSpriteCollectionData value)
        {
            collection = value;
            collectionInstance = value ? value.GetEffectiveInstance() : null;
        }

        public void RefreshCollectionInstance()
        {
            if (!collectionInstance && collection)
                collectionInstance = collection.GetEffectiveInstance();
        }

        // A collection that could not be loaded, or has no sprites, leaves the sprite empty.
        protected bool HasDefinitions()
        {
            if (!collectionInstance)
                return false;
            if (collectionInstance.definitions.Length > 0)
                return true;
            if (!reportedEmptyCollection)
            {
                Debug.LogError("Sprite '" + name + "': collection '" + collectionInstance.collectionName +
                               "' holds no sprites; the sprite stays empty");
                reportedEmptyCollection = true;
            }
            return false;
        }
        bool reportedEmptyCollection;

        public Color GetColor() { return color; }

        public void SetColor(Color value)
        {
            if (value == color)
                return;
            color = value;
            RefreshCollectionInstance();
            UpdateColors();
        }

        // Shows a colour written straight into `color` (a tween of the field does that).
        public void ApplyColor()
        {
            RefreshCollectionInstance();
            UpdateColors();
        }

        public Vector3 GetScale() { return scale; }

        public void SetScale(Vector3 value)
        {
            if (value == scale)
                return;
            scale = value;
            RefreshCollectionInstance();
            UpdateGeometry();
            UpdateCollider();
            RaiseChanged();
        }

        public bool GetFlipX() { return scale.x < 0; }

        public void SetFlipX(bool flip)
        {
            float x = flip ? -Mathf.Abs(scale.x) : Mathf.Abs(scale.x);
            SetScale(new Vector3(x, scale.y, scale.z));
        }

        public bool GetFlipY() { return scale.y < 0; }

        public void SetFlipY(bool flip)
        {
            float y = flip ? -Mathf.Abs(scale.y) : Mathf.Abs(scale.y);
            SetScale(new Vector3(scale.x, y, scale.z));
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public Renderer GetCachedRenderer()
        {
            if (!cachedRenderer)
                cachedRenderer = GetComponent<Renderer>();
            return cachedRenderer;
        }

        public int GetSortingOrder()
        {
            Renderer renderer = GetCachedRenderer();
            return renderer ? renderer.sortingOrder : sortingOrder;
        }

        public void SetSortingOrder(int value)
        {
            Renderer renderer = GetCachedRenderer();
            if (renderer && renderer.sortingOrder != value)
            {
                sortingOrder = value;
                renderer.sortingOrder = value;
            }
        }

        public int GetSpriteId() { return spriteId; }

        public void SetSprite(int id) { SetSpriteId(id); }

        public void SetSpriteId(int value)
        {
            // The raw value: -5 on a sprite at 0 still runs the update below.
            if (value == spriteId)
                return;
            // Every frame of an animation comes here: the instance is tested once when it has sprites.
            sp2dSpriteCollectionData instance = collectionInstance;
            if (!instance || instance.definitions.Length == 0)
            {
                RefreshCollectionInstance();
                if (!HasDefinitions())
                    return;
                instance = collectionInstance;
            }
            int count = instance.definitions.Length;
            value = value < 0 ? 0 : value >= count ? count - 1 : value;
            if (spriteId < 0 || spriteId >= count)
            {
                spriteId = value;
                UpdateVertices();
            }
            else
            {
                sp2dSpriteDefinition old = instance.definitions[spriteId];
                sp2dSpriteDefinition next = instance.definitions[value];
                spriteId = value;
                if (GetCurrentVertexCount() == next.positions.Length && old.customMesh == next.customMesh)
                    UpdateGeometry();
                else
                    UpdateVertices();
            }
            UpdateMaterial();
            UpdateCollider();
            RaiseChanged();
        }

        public bool SetSpriteByName(string spriteName)
        {
            if (collection == null)
            {
                Debug.LogError("sp2dBaseSprite: " + name + " has no collection to find \"" + spriteName + "\" in");
                return false;
            }
            int id = collection.GetSpriteIdByName(spriteName, -1);
            if (id != -1)
                SetSprite(id);
            return id != -1;
        }

        public void SetSpriteFromCollection(sp2dSpriteCollectionData newCollection, int id)
        {
            bool changed = collection != newCollection;
            if (changed)
            {
                collection = newCollection;
                collectionInstance = newCollection.GetEffectiveInstance();
                spriteId = -1;
            }
            SetSpriteId(id);
            if (changed)
                UpdateMaterial();
        }

        public bool SetSpriteByNameFromCollection(sp2dSpriteCollectionData newCollection, string spriteName)
        {
            int id = newCollection.GetSpriteIdByName(spriteName, -1);
            if (id != -1)
                SetSpriteFromCollection(newCollection, id);
            return id != -1;
        }

        public int GetSpriteIdByName(string spriteName)
        {
            RefreshCollectionInstance();
            return collectionInstance ? collectionInstance.GetSpriteIdByName(spriteName) : 0;
        }

        // Read several times by every sprite change: the live instance is tested once.
        public sp2dSpriteDefinition GetCurrentSpriteDef()
        {
            sp2dSpriteCollectionData instance = collectionInstance;
            if (!instance)
            {
                if (!collection)
                    return null;
                instance = collectionInstance = collection.GetEffectiveInstance();
                if (!instance)
                    return null;
            }
            if (spriteId < 0 || spriteId >= instance.definitions.Length)
                return null;
            return instance.definitions[spriteId];
        }

        public sp2dSpriteDefinition CurrentSprite { get { return GetCurrentSpriteDef(); } }

        // After a platform switch the collection's effective instance may be another one.
        public sp2dSpriteDefinition GetCurrentSpriteDefRefreshed()
        {
            collectionInstance = collection ? collection.GetEffectiveInstance() : null;
            return GetCurrentSpriteDef();
        }

        public int GetCurrentDefinitionVertexCount()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            return definition != null ? definition.positions.Length : 0;
        }

        public int GetCurrentDefinitionIndexCount()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            return definition != null ? definition.indices.Length : 0;
        }

        public Bounds GetBounds() { return ScaledBounds(GetCurrentSpriteDef().bounds); }

        protected Bounds GetBounds(sp2dSpriteDefinition definition) { return ScaledBounds(definition.bounds); }

        public Bounds GetUntrimmedBounds() { return ScaledBounds(GetCurrentSpriteDef().untrimmedBounds); }

        Bounds ScaledBounds(Vector3[] centreAndSize)
        {
            Vector3 c = centreAndSize[0], s = centreAndSize[1];
            return new Bounds(new Vector3(c.x * scale.x, c.y * scale.y, c.z * scale.z),
                              new Vector3(s.x * Mathf.Abs(scale.x), s.y * Mathf.Abs(scale.y), s.z * Mathf.Abs(scale.z)));
        }

        // Sets the scale so that one texel of the collection covers one screen pixel.
        public void ScaleToPixelSize()
        {
            float s = 1f;
            GameCamera gameCamera = GameCamera.FindByLayer(gameObject.layer);
            Camera main = Camera.main;
            if (gameCamera)
            {
                if (collection.version < 2)
                    Debug.LogError("Sprite '" + name + "': collection '" + collection.collectionName +
                                   "' is too old to scale to pixel size; rebuild it");
                float distance = transform.position.z - gameCamera.transform.position.z;
                s = gameCamera.GetSizeAtDistance(distance) * collection.inverseOrthoSize * collection.targetHalfHeight;
            }
            else if (main)
            {
                if (main.orthographic)
                    s = main.orthographicSize;
                else
                    s = sp2dPixelScaleHelper.PerspectiveHalfHeight(main.fieldOfView,
                                                                   transform.position.z - main.transform.position.z);
                s *= collection.inverseOrthoSize;
            }
            else
                Debug.LogError("Sprite '" + name + "': no camera to scale to pixel size against");
            SetScale(new Vector3(Sign(scale.x) * s, Sign(scale.y) * s, Sign(scale.z) * s));
        }

        static float Sign(float v) { return v >= 0 ? 1f : -1f; }

        protected virtual void Awake()
        {
            if (collection)
                collectionInstance = collection.GetEffectiveInstance();
            Renderer renderer = GetCachedRenderer();
            if (renderer)
                renderer.sortingOrder = sortingOrder;
        }

        protected bool SetPositions(Vector3[] positions, Vector3[] normals, Vector4[] tangents)
        {
            return SetPositions(GetCurrentSpriteDef(), positions, normals, tangents);
        }

        // The definition's positions through the scale; whether any differs from what the array held
        // (compared exactly).
        protected bool SetPositions(sp2dSpriteDefinition definition, Vector3[] positions, Vector3[] normals,
                                    Vector4[] tangents)
        {
            Vector3[] source = definition != null ? definition.positions : null;
            int count = source != null ? source.Length : 0;
            bool moved = false;
            // The scale read once and the elements in place: the runtime copies neither per vertex.
            float sx = scale.x, sy = scale.y, sz = scale.z;
            for (int i = 0; i < count; ++i)
            {
                float x = source[i].x * sx, y = source[i].y * sy, z = source[i].z * sz;
                if (positions[i].x != x || positions[i].y != y || positions[i].z != z)
                {
                    positions[i].x = x;
                    positions[i].y = y;
                    positions[i].z = z;
                    moved = true;
                }
            }
            // Normals and tangents are not mirrored. (Most sprites have neither: no copy call then.)
            if (definition.normals.Length == normals.Length && normals.Length != 0)
                Array.Copy(definition.normals, normals, normals.Length);
            if (definition.tangents.Length == tangents.Length && tangents.Length != 0)
                Array.Copy(definition.tangents, tangents, tangents.Length);
            return moved;
        }

        protected void SetColors(Color32[] colors)
        {
            Color c = color;
            if (collectionInstance && collectionInstance.premultipliedAlpha)
            {
                c.r *= c.a;
                c.g *= c.a;
                c.b *= c.a;
            }
            Color32 c32 = c;
            int count = GetCurrentDefinitionVertexCount();
            for (int i = 0; i < count; ++i)
                colors[i] = c32;
        }

        // Moves the untrimmed box's minimum corner by dMin and its maximum by dMax through the scale.
        protected void ResizeScaleByBounds(Vector3 dMin, Vector3 dMax)
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            Vector3 uCentre = definition.untrimmedBounds[0], uSize = definition.untrimmedBounds[1];
            Vector2 texel = definition.texelSize;
            var oldAbs = new Vector3(Mathf.Abs(scale.x), Mathf.Abs(scale.y), Mathf.Abs(scale.z));
            Vector3 oldMin = Vector3.Scale(uCentre, scale) - 0.5f * Vector3.Scale(uSize, oldAbs);
            Vector3 oldSize = Vector3.Scale(uSize, oldAbs);
            Vector3 newAbs = oldSize + dMax - dMin;
            newAbs.x /= uSize.x;
            newAbs.y /= uSize.y;
            // Never below a tenth of a texel: that edge stays where it is.
            if (uSize.x * newAbs.x < texel.x * 0.1f && newAbs.x < oldAbs.x)
            {
                dMin.x = 0;
                newAbs.x = oldAbs.x;
            }
            if (uSize.y * newAbs.y < texel.y * 0.1f && newAbs.y < oldAbs.y)
            {
                dMin.y = 0;
                newAbs.y = oldAbs.y;
            }
            var factor = new Vector2(Mathf.Approximately(oldAbs.x, 0f) ? 0f : newAbs.x / oldAbs.x,
                                     Mathf.Approximately(oldAbs.y, 0f) ? 0f : newAbs.y / oldAbs.y);
            var scaledMin = new Vector3(oldMin.x * factor.x, oldMin.y * factor.y, 0);
            Vector3 offset = dMin + oldMin - scaledMin;
            offset.z = 0;
            transform.position = transform.TransformPoint(offset);
            SetScale(new Vector3(scale.x * factor.x, scale.y * factor.y, scale.z));
        }

        public static Bounds MeshBoundsForSortingOrder(Bounds bounds, int order)
        {
            Vector3 centre = bounds.center;
            centre.z = -order * kSortingOrderDepth;
            bounds.center = centre;
            return bounds;
        }

        protected void RaiseChanged()
        {
            if (Changed != null)
                Changed(this);
        }

        public static T AddComponent<T>(GameObject target, sp2dSpriteCollectionData spriteCollection, int id)
            where T : sp2dBaseSprite
        {
            T sprite = target.AddComponent<T>();
            sprite.spriteId = -1;
            sprite.SetSpriteFromCollection(spriteCollection, id);
            sprite.Build();
            return sprite;
        }

        public static T AddComponent<T>(GameObject target, sp2dSpriteCollectionData spriteCollection,
                                        string spriteName) where T : sp2dBaseSprite
        {
            int id = spriteCollection.GetSpriteIdByName(spriteName, -1);
            if (id == -1)
            {
                Debug.LogError(string.Format("No sprite named '{0}' in collection '{1}'", spriteName,
                                             spriteCollection.collectionName));
                return null;
            }
            return AddComponent<T>(target, spriteCollection, id);
        }

        public static GameObject CreateFromTexture<T>(Texture texture, sp2dCollectionSizeSettings size, Rect region,
                                                      Vector2 anchor) where T : sp2dBaseSprite
        {
            sp2dSpriteCollectionData made = sp2dRuntimeCollectionBuilder.CreateFromTexture(texture, size, region, anchor);
            if (!made)
                return null;
            var spriteObject = new GameObject();
            AddComponent<T>(spriteObject, made, 0);
            return spriteObject;
        }

        public virtual void CreateCollider()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null || definition.colliderKind == sp2dSpriteDefinition.kColliderUnset)
                return;
            if (definition.physicsKind == sp2dSpriteDefinition.kPhysics3D)
                CreateCollider3D(definition);
            else if (definition.physicsKind == sp2dSpriteDefinition.kPhysics2D)
                UpdateCollider();
        }

        void CreateCollider3D(sp2dSpriteDefinition definition)
        {
            if (GetComponent<Collider>())
            {
                boxCollider = GetComponent<BoxCollider>();
                meshCollider = GetComponent<MeshCollider>();
            }
            if ((NeedBoxCollider() || definition.colliderKind == sp2dSpriteDefinition.kColliderBox) && !meshCollider)
            {
                if (!boxCollider)
                    boxCollider = gameObject.AddComponent<BoxCollider>();
            }
            else if (definition.colliderKind == sp2dSpriteDefinition.kColliderMesh && !boxCollider)
                BuildColliderMesh(definition);
            else if (definition.colliderKind != sp2dSpriteDefinition.kColliderNone && Application.isPlaying)
                Debug.LogError("Sprite '" + name + "': its collider does not fit the one its definition asks for");
            UpdateCollider();
        }

        void BuildColliderMesh(sp2dSpriteDefinition definition)
        {
            if (!meshCollider)
                meshCollider = gameObject.AddComponent<MeshCollider>();
            if (!colliderMesh)
                colliderMesh = new Mesh();
            colliderMesh.Clear();
            colliderMeshPoints = new Vector3[definition.colliderPoints.Length];
            for (int i = 0; i < colliderMeshPoints.Length; ++i)
            {
                Vector3 p = definition.colliderPoints[i];
                colliderMeshPoints[i] = new Vector3(p.x * scale.x, p.y * scale.y, p.z * scale.z);
            }
            colliderMesh.vertices = colliderMeshPoints;
            // A mirrored sprite needs the reversed winding (a NaN product counts as mirrored).
            colliderMesh.triangles = scale.x * scale.y * scale.z >= 0 ? definition.colliderIndicesFront
                                                                       : definition.colliderIndicesBack;
            meshCollider.sharedMesh = colliderMesh;
            meshCollider.convex = definition.convexCollider;
            // A new collider mesh moves the body's computed centre of mass; the sprite's body turns about its
            // own origin.
            Rigidbody body = GetComponent<Rigidbody>();
            if (body)
                body.centerOfMass = Vector3.zero;
        }

        public virtual void UpdateCollider()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            if (definition.physicsKind == sp2dSpriteDefinition.kPhysics3D)
                UpdateCollider3D(definition);
            else if (definition.physicsKind == sp2dSpriteDefinition.kPhysics2D)
                UpdateCollider2D(definition);
        }

        void UpdateCollider3D(sp2dSpriteDefinition definition)
        {
            // A definition without a collider kind leaves any box as it is (every frame of most clips).
            if (definition.colliderKind == sp2dSpriteDefinition.kColliderUnset)
                return;
            if (definition.colliderKind == sp2dSpriteDefinition.kColliderBox && !boxCollider)
            {
                boxCollider = GetComponent<BoxCollider>();
                if (!boxCollider)
                    boxCollider = gameObject.AddComponent<BoxCollider>();
            }
            if (!boxCollider)
                return;
            Vector3[] cv = definition.colliderPoints;
            if (definition.colliderKind == sp2dSpriteDefinition.kColliderBox)
            {
                // Signed: a mirrored sprite's box has a negative size on that axis.
                boxCollider.center = new Vector3(cv[0].x * scale.x, cv[0].y * scale.y, cv[0].z * scale.z);
                boxCollider.size =
                    new Vector3(2 * cv[1].x * scale.x, 2 * cv[1].y * scale.y, 2 * cv[1].z * scale.z);
            }
            else
            {
                boxCollider.center = kParkedBoxCentre;
                boxCollider.size = Vector3.zero;
            }
        }

        void UpdateCollider2D(sp2dSpriteDefinition definition)
        {
            if (definition.colliderKind == sp2dSpriteDefinition.kColliderBox)
            {
                if (!boxCollider2D)
                {
                    boxCollider2D = GetComponent<BoxCollider2D>();
                    if (!boxCollider2D)
                        boxCollider2D = gameObject.AddComponent<BoxCollider2D>();
                }
                DisableFrom(polygonColliders2D, 0);
                DisableFrom(edgeColliders2D, 0);
                if (!boxCollider2D.enabled)
                    boxCollider2D.enabled = true;
                Vector3[] cv = definition.colliderPoints;
                boxCollider2D.center = new Vector2(cv[0].x * scale.x, cv[0].y * scale.y);
                // Always positive in 2D.
                boxCollider2D.size = new Vector2(Mathf.Abs(2 * cv[1].x * scale.x), Mathf.Abs(2 * cv[1].y * scale.y));
            }
            else if (definition.colliderKind == sp2dSpriteDefinition.kColliderMesh)
            {
                if (boxCollider2D && boxCollider2D.enabled)
                    boxCollider2D.enabled = false;
                FitOutlines(polygonColliders2D, definition.polygonOutlines2D, (c, p) => c.points = p);
                FitOutlines(edgeColliders2D, definition.edgeOutlines2D, (c, p) => c.points = p);
            }
            else if (definition.colliderKind == sp2dSpriteDefinition.kColliderNone)
            {
                if (boxCollider2D && boxCollider2D.enabled)
                    boxCollider2D.enabled = false;
                DisableFrom(polygonColliders2D, 0);
                DisableFrom(edgeColliders2D, 0);
            }
        }

        // One enabled collider per outline, made when the list has too few; the rest disabled.
        void FitOutlines<T>(List<T> colliders, sp2dColliderOutline2D[] outlines, Action<T, Vector2[]> setPoints)
            where T : Collider2D
        {
            int n = outlines != null ? outlines.Length : 0;
            for (int i = 0; i < colliders.Count; ++i)
                if (!colliders[i])
                    colliders[i] = gameObject.AddComponent<T>();
            while (colliders.Count < n)
                colliders.Add(gameObject.AddComponent<T>());
            for (int i = 0; i < n; ++i)
            {
                T collider = colliders[i];
                if (!collider.enabled)
                    collider.enabled = true;
                setPoints(collider, ScaledPoints(outlines[i].points));
            }
            DisableFrom(colliders, n);
        }

        // At scale (1, 1) the definition's own array is handed over, without a copy.
        Vector2[] ScaledPoints(Vector2[] points)
        {
            if (scale.x == 1f && scale.y == 1f)
                return points;
            var scaled = new Vector2[points.Length];
            for (int i = 0; i < points.Length; ++i)
                scaled[i] = new Vector2(points[i].x * scale.x, points[i].y * scale.y);
            return scaled;
        }

        static void DisableFrom<T>(List<T> colliders, int first) where T : Collider2D
        {
            for (int i = first; i < colliders.Count; ++i)
                if (colliders[i] && colliders[i].enabled)
                    colliders[i].enabled = false;
        }

        // Makes the object carry exactly the box collider of its definition's physics.
        public void EnsureBoxCollider()
        {
            sp2dSpriteDefinition definition = GetCurrentSpriteDef();
            if (definition == null)
                return;
            if (definition.physicsKind == sp2dSpriteDefinition.kPhysics3D)
            {
                BoxCollider2D other = GetComponent<BoxCollider2D>();
                if (other)
                    Object.DestroyImmediate(other, true);
                boxCollider = GetComponent<BoxCollider>();
                if (!boxCollider)
                    boxCollider = gameObject.AddComponent<BoxCollider>();
            }
            else if (definition.physicsKind == sp2dSpriteDefinition.kPhysics2D)
            {
                BoxCollider other = GetComponent<BoxCollider>();
                if (other)
                    Object.DestroyImmediate(other, true);
                boxCollider2D = GetComponent<BoxCollider2D>();
                if (!boxCollider2D)
                    boxCollider2D = gameObject.AddComponent<BoxCollider2D>();
            }
        }
    }
}

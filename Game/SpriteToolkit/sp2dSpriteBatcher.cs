using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // Draws many static toolkit objects (sprites of four kinds, texts, empty parent nodes) as one mesh
    // with one sub-mesh per run of entries sharing a material, and optionally merges their colliders into
    // one mesh collider (3D) or one edge collider per outline or box (2D). Entries come with the scene;
    // nothing is rebuilt per frame, only by Build, ForceRebuild and a changed SetFlag. Owns `mesh` and
    // `colliderMesh`; the collider components it adds stay on the object. Main thread only: builds share
    // the geometry routines' scratch state.
    public partial class sp2dSpriteBatcher : MonoBehaviour, sp2dSpriteCollectionUser
    {
        public enum Flags
        {
            None = 0,
            GenerateCollider = 1,
            FlattenDepth = 2, // render vertices at z = 0; 3D collider matrices lose their z translation
        }

        public static readonly int CurrentVersion = 3;
        const HideFlags kOwnMeshFlags = HideFlags.DontSave;

        public sp2dBatchedSprite[] batchedSprites;
        public sp2dTextMeshSettings[] textSettings;
        public sp2dSpriteCollectionData legacyCollection; // data of version 2 or older; emptied by UpgradeData
        public int version;
        public int flags = (int)Flags.GenerateCollider;
        public Vector3 scale = new Vector3(1, 1, 1);
        [System.NonSerialized] public Mesh mesh;
        [System.NonSerialized] public Mesh colliderMesh;

        // Entries this build leaves out for bad data; each is reported once per build.
        readonly HashSet<sp2dBatchedSprite> rejected = new HashSet<sp2dBatchedSprite>();

        void Awake() { Initialize(); }
        void OnDestroy() { ReleaseMeshes(); }

        public void Initialize() { Build(); }

        public void ReleaseMeshes()
        {
            if (mesh)
                Object.Destroy(mesh);
            if (colliderMesh)
                Object.Destroy(colliderMesh);
        }

        public bool CheckFlag(Flags mask) { return (flags & (int)mask) != 0; }

        public void SetFlag(Flags mask, bool on)
        {
            if (CheckFlag(mask) == on)
                return;
            if (on)
                flags |= (int)mask;
            else
                flags &= ~(int)mask;
            Build();
        }

        // Also true for a collection an entry draws from, so rebuilding that collection reaches the batcher.
        public bool UsesCollection(sp2dSpriteCollectionData collection)
        {
            if (legacyCollection == collection)
                return true;
            if (!collection || batchedSprites == null)
                return false;
            foreach (sp2dBatchedSprite entry in batchedSprites)
                if (entry != null && entry.spriteCollection == collection)
                    return true;
            return false;
        }

        public void ForceRebuild() { Build(); }

        public void Build()
        {
            UpgradeData();
            if (!mesh)
            {
                mesh = new Mesh();
                mesh.hideFlags = kOwnMeshFlags;
                MeshFilter filter = GetComponent<MeshFilter>();
                if (filter)
                    filter.mesh = mesh;
            }
            else
                mesh.Clear();
            if (colliderMesh)
            {
                Object.Destroy(colliderMesh);
                colliderMesh = null;
            }
            if (batchedSprites == null || batchedSprites.Length == 0)
                return;
            CheckEntries();
            SortBatchedSprites();
            BuildRenderMesh();
            BuildPhysicsMesh();
        }

        public bool UpgradeData()
        {
            if (version == CurrentVersion)
                return false;
            if (scale == Vector3.zero)
                scale = Vector3.one;
            if (version < 2 && batchedSprites != null)
                foreach (sp2dBatchedSprite entry in batchedSprites)
                    entry.parentId = -1;
            if (version < 3)
            {
                if (batchedSprites != null)
                {
                    foreach (sp2dBatchedSprite entry in batchedSprites)
                    {
                        entry.type = entry.spriteId == -1 ? sp2dBatchedSprite.Type.Empty : sp2dBatchedSprite.Type.Sprite;
                        if (entry.type == sp2dBatchedSprite.Type.Sprite && !entry.spriteCollection)
                            entry.spriteCollection = legacyCollection;
                    }
                    UpdateMatrices();
                }
                legacyCollection = null;
            }
            version = CurrentVersion;
            return true;
        }

        // Parents first (ascending parentId), so every parent's matrix is finished before its children use it.
        void UpdateMatrices()
        {
            CheckParents();
            bool anyParent = false;
            foreach (sp2dBatchedSprite entry in batchedSprites)
                anyParent |= entry.parentId != -1;
            if (!anyParent)
            {
                foreach (sp2dBatchedSprite entry in batchedSprites)
                    entry.relativeMatrix.SetTRS(entry.position, entry.rotation, entry.localScale);
                return;
            }
            var sorted = new List<sp2dBatchedSprite>(batchedSprites);
            sorted.Sort(CompareByParent);
            foreach (sp2dBatchedSprite entry in sorted)
            {
                Matrix4x4 local = Matrix4x4.TRS(entry.position, entry.rotation, entry.localScale);
                Matrix4x4 parent = entry.parentId != -1 ? batchedSprites[entry.parentId].relativeMatrix : Matrix4x4.identity;
                entry.relativeMatrix = parent * local;
            }
        }

        static int CompareByParent(sp2dBatchedSprite a, sp2dBatchedSprite b) { return a.parentId.CompareTo(b.parentId); }

        string Describe(int index)
        {
            sp2dBatchedSprite entry = batchedSprites[index];
            return "Sprite batcher '" + name + "': entry " + index + " ('" + (entry != null ? entry.name : "") + "')";
        }

        // A parent past the array or one that leads back to the entry is cut, so the entry becomes a root.
        void CheckParents()
        {
            int count = batchedSprites.Length;
            for (int i = 0; i < count; ++i)
            {
                sp2dBatchedSprite entry = batchedSprites[i];
                if (entry.parentId < -1 || entry.parentId >= count)
                {
                    Debug.LogError(Describe(i) + " has parent " + entry.parentId + " past the " + count +
                                   " entries; drawn without a parent");
                    entry.parentId = -1;
                }
            }
            for (int i = 0; i < count; ++i)
            {
                int steps = 0;
                for (int p = batchedSprites[i].parentId; p != -1 && steps <= count; p = batchedSprites[p].parentId)
                    ++steps;
                if (steps > count)
                {
                    Debug.LogError(Describe(i) + " is its own ancestor; drawn without a parent");
                    batchedSprites[i].parentId = -1;
                }
            }
        }

        // Entries whose data points outside its arrays are left out of this build, with an error each.
        void CheckEntries()
        {
            rejected.Clear();
            for (int i = 0; i < batchedSprites.Length; ++i)
                if (batchedSprites[i] == null)
                    batchedSprites[i] = new sp2dBatchedSprite { type = sp2dBatchedSprite.Type.Empty };
            CheckParents();
            for (int i = 0; i < batchedSprites.Length; ++i)
            {
                sp2dBatchedSprite entry = batchedSprites[i];
                if (!entry.IsDrawn())
                    continue;
                if (entry.type == sp2dBatchedSprite.Type.TextMesh)
                {
                    int settingsCount = textSettings != null ? textSettings.Length : 0;
                    if (entry.textIndex < 0 || entry.textIndex >= settingsCount)
                        Reject(i, "has text " + entry.textIndex + " past the " + settingsCount + " text settings");
                    else if (textSettings[entry.textIndex] == null || !textSettings[entry.textIndex].font)
                        Reject(i, "has text settings without a font");
                    else if (!textSettings[entry.textIndex].font.GetEffectiveInstance())
                        Reject(i, "has a font with nothing to draw with");
                }
                else if (entry.HasSpriteIdPastItsCollection())
                    Reject(i, "has sprite " + entry.spriteId + " past its collection's sprites");
            }
        }

        void Reject(int index, string why)
        {
            Debug.LogError(Describe(index) + " " + why + "; left out");
            rejected.Add(batchedSprites[index]);
        }

        bool IsBuilt(sp2dBatchedSprite entry) { return entry.IsDrawn() && !rejected.Contains(entry); }

        // A stable three-way partition: opaque-queue (or material-less) drawn entries, other drawn entries,
        // then everything not drawn; parent links follow the entries they pointed at.
        void SortBatchedSprites()
        {
            var opaque = new List<sp2dBatchedSprite>();
            var others = new List<sp2dBatchedSprite>();
            var undrawn = new List<sp2dBatchedSprite>();
            foreach (sp2dBatchedSprite entry in batchedSprites)
            {
                if (!IsBuilt(entry))
                {
                    undrawn.Add(entry);
                    continue;
                }
                Material material = GetMaterial(entry);
                if (!material || material.renderQueue == 2000)
                    opaque.Add(entry);
                else
                    others.Add(entry);
            }
            var order = new List<sp2dBatchedSprite>(batchedSprites.Length);
            order.AddRange(opaque);
            order.AddRange(others);
            order.AddRange(undrawn);
            var newIndex = new Dictionary<sp2dBatchedSprite, int>();
            for (int i = 0; i < order.Count; ++i)
                newIndex[order[i]] = i;
            foreach (sp2dBatchedSprite entry in order)
                if (entry.parentId != -1)
                    entry.parentId = newIndex[batchedSprites[entry.parentId]];
            batchedSprites = order.ToArray();
        }

        Material GetMaterial(sp2dBatchedSprite entry)
        {
            if (entry.type == sp2dBatchedSprite.Type.Empty)
                return null;
            if (entry.type == sp2dBatchedSprite.Type.TextMesh)
                return textSettings[entry.textIndex].font.materialInstance;
            sp2dSpriteDefinition definition = entry.GetSpriteDefinition();
            return definition != null ? definition.materialInstance : null;
        }

        // The batcher's scale, applied after every entry's own matrix.
        Matrix4x4 ScaleMatrix()
        {
            Matrix4x4 s = Matrix4x4.identity;
            s.m00 = scale.x;
            s.m11 = scale.y;
            s.m22 = scale.z;
            return s;
        }
    }
}

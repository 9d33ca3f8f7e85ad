using System;
using System.Collections.Generic;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // A sprite collection: ordered sprite definitions (the index is the sprite id), their materials,
    // optional atlas pages stored as PNG bytes and the size the collection was built for. A platform
    // switch holds no sprites itself: its first use loads the variant for the current platform.
    // Initialisation is lazy and happens once per collection object; ResetPlatformData undoes it.
    // Owns the material copies and decoded pages it makes, and its materials when managed.
    public class sp2dSpriteCollectionData : MonoBehaviour
    {
        // The texture format of decoded pages (ARGB32).
        const TextureFormat kPageFormat = (TextureFormat)5;

        public sp2dSpriteDefinition[] definitions;
        [NonSerialized]
        public Dictionary<string, int> nameLookup;
        public Material primaryMaterial;
        public Material[] materials;
        [NonSerialized]
        public Material[] materialInstances;
        [NonSerialized]
        public Texture2D[] decodedPages = new Texture2D[0];
        public Texture[] sourceTextures;
        public TextAsset[] pngPages = new TextAsset[0];
        public int[] materialPageIndex = new int[0];
        public string collectionName = "";
        public string[] platformNames = new string[0];
        public string[] platformResourceIds = new string[0];
        [NonSerialized]
        public sp2dSpriteCollectionData effectiveInstance;
        public int version;
        public bool materialIdsResolved;
        public bool copyMaterialsAtLoad;
        public bool premultipliedAlpha;
        public int pageFilterMode = 1;
        public bool pageMipMaps;
        public float inverseOrthoSize = 1.0f;
        public float targetHalfHeight = 1.0f;
        public int buildStamp;
        public bool isPlatformSwitch;
        public bool managed;

        public sp2dSpriteCollectionData GetEffectiveInstance()
        {
            if (!effectiveInstance)
                effectiveInstance = isPlatformSwitch ? LoadPlatformVariant() : this;
            // A variant that failed to load leaves nothing to initialise or draw.
            if (!effectiveInstance)
                return null;
            effectiveInstance.Init();
            return effectiveInstance;
        }

        sp2dSpriteCollectionData LoadPlatformVariant()
        {
            if (platformResourceIds == null || platformResourceIds.Length == 0)
            {
                Debug.LogError("Sprite collection '" + collectionName + "' is a platform switch without variants");
                return null;
            }
            string platform = sp2dSystemSettings.GetCurrentPlatform();
            string id = "";
            if (platformNames != null)
                for (int i = 0; i < platformNames.Length && i < platformResourceIds.Length; ++i)
                    if (string.Equals(platformNames[i], platform, StringComparison.Ordinal))
                    {
                        id = platformResourceIds[i];
                        break;
                    }
            if (string.IsNullOrEmpty(id))
                id = platformResourceIds[0];
            sp2dSpriteCollectionData variant = sp2dSystemSettings.LoadAssetById<sp2dSpriteCollectionData>(id);
            if (!variant)
                Debug.LogError("Sprite collection '" + collectionName + "': its variant '" + id + "' could not be loaded");
            return variant;
        }

        // Number of definitions of the effective instance; 0 when it could not be loaded.
        public int GetCount()
        {
            sp2dSpriteCollectionData instance = GetEffectiveInstance();
            return instance ? instance.definitions.Length : 0;
        }

        public int GetSpriteIdByName(string name) { return GetSpriteIdByName(name, 0); }

        public int GetSpriteIdByName(string name, int defaultId)
        {
            sp2dSpriteCollectionData instance = GetEffectiveInstance();
            if (!instance)
                return defaultId;
            if (instance.nameLookup == null)
            {
                instance.nameLookup = new Dictionary<string, int>(instance.definitions.Length);
                // By assignment: of several definitions with one name the highest id wins.
                for (int id = 0; id < instance.definitions.Length; ++id)
                    instance.nameLookup[instance.definitions[id].name ?? ""] = id;
            }
            int found;
            return instance.nameLookup.TryGetValue(name, out found) ? found : defaultId;
        }

        public sp2dSpriteDefinition GetSpriteDefinitionByName(string name)
        {
            int id = GetSpriteIdByName(name, -1);
            return id == -1 ? null : GetEffectiveInstance().definitions[id];
        }

        public bool IsValidSpriteId(int id)
        {
            sp2dSpriteCollectionData instance = GetEffectiveInstance();
            return instance && id >= 0 && id < instance.definitions.Length && instance.definitions[id].IsValid();
        }

        public int GetFirstValidDefinitionIndex()
        {
            sp2dSpriteCollectionData instance = GetEffectiveInstance();
            if (instance)
                for (int id = 0; id < instance.definitions.Length; ++id)
                    if (instance.definitions[id].IsValid())
                        return id;
            return -1;
        }

        public sp2dSpriteDefinition GetFirstValidDefinition()
        {
            int id = GetFirstValidDefinitionIndex();
            return id == -1 ? null : GetEffectiveInstance().definitions[id];
        }

        public void InitMaterialIds()
        {
            sp2dSpriteCollectionData instance = GetEffectiveInstance();
            if (!instance || instance.materialIdsResolved)
                return;
            var indexOf = new Dictionary<Material, int>();
            int firstValid = -1;
            for (int i = 0; i < instance.materials.Length; ++i)
            {
                Material material = instance.materials[i];
                // Empty slots are skipped: they name no material a definition could hold.
                if (!material)
                    continue;
                indexOf[material] = i;
                if (firstValid == -1)
                    firstValid = i;
            }
            if (firstValid == -1)
            {
                Debug.LogError("Sprite collection '" + instance.collectionName + "' has no material to resolve ids against");
                return;
            }
            foreach (sp2dSpriteDefinition definition in instance.definitions)
            {
                int index;
                definition.materialId =
                    definition.material && indexOf.TryGetValue(definition.material, out index) ? index : firstValid;
            }
            instance.materialIdsResolved = true;
        }

        public void Init()
        {
            if (materialInstances != null)
                return;
            if (definitions == null)
                definitions = new sp2dSpriteDefinition[0];
            if (materials == null)
                materials = new Material[0];
            materialInstances = new Material[materials.Length];
            if (copyMaterialsAtLoad)
            {
                bool decoded = pngPages != null && pngPages.Length > 0;
                if (decoded)
                    DecodePages();
                for (int i = 0; i < materials.Length; ++i)
                {
                    materialInstances[i] = Object.Instantiate(materials[i]) as Material;
                    if (decoded && materialInstances[i])
                    {
                        int page = materialPageIndex == null || materialPageIndex.Length == 0 ? 0 : materialPageIndex[i];
                        materialInstances[i].mainTexture = decodedPages[page];
                    }
                }
                foreach (sp2dSpriteDefinition definition in definitions)
                    definition.materialInstance = materialInstances[definition.materialId];
            }
            else
            {
                for (int i = 0; i < materials.Length; ++i)
                    materialInstances[i] = materials[i];
                foreach (sp2dSpriteDefinition definition in definitions)
                    definition.materialInstance = definition.material;
            }
        }

        void DecodePages()
        {
            decodedPages = new Texture2D[pngPages.Length];
            for (int i = 0; i < pngPages.Length; ++i)
            {
                var page = new Texture2D(4, 4, kPageFormat, pageMipMaps);
                page.LoadImage(pngPages[i].bytes);
                // Named as its page asset, so that a page is found again by name (its sharper variants).
                page.name = pngPages[i].name;
                decodedPages[i] = page;
                page.filterMode = (FilterMode)pageFilterMode;
                page.Apply(pageMipMaps, true);
            }
        }

        public void DestroyDecodedPages()
        {
            foreach (Texture2D page in decodedPages)
                if (page)
                    Object.DestroyImmediate(page);
            decodedPages = new Texture2D[0];
        }

        public void ResetPlatformData()
        {
            if (effectiveInstance)
                effectiveInstance.DestroyDecodedPages();
            DestroyDecodedPages();
            if (effectiveInstance)
                effectiveInstance = null;
            materialInstances = null;
        }

        public void UnloadSourceTextures()
        {
            sp2dSpriteCollectionData instance = GetEffectiveInstance();
            if (!instance)
                return;
            if (instance.sourceTextures != null)
                foreach (Texture texture in instance.sourceTextures)
                    if (texture)
                        Resources.UnloadAsset(texture);
            instance.DestroyDecodedPages();
        }

        void OnDestroy()
        {
            if (managed)
            {
                if (materials != null)
                    foreach (Material material in materials)
                        if (material)
                            Object.DestroyImmediate(material);
            }
            else if (copyMaterialsAtLoad)
            {
                if (materialInstances != null)
                    foreach (Material copy in materialInstances)
                        if (copy)
                            Object.Destroy(copy);
                materialInstances = new Material[0];
                foreach (Texture2D page in decodedPages)
                    if (page)
                        Object.Destroy(page);
                decodedPages = new Texture2D[0];
            }
            ResetPlatformData();
        }

        public bool GetManaged() { return managed; }

        public void SetManaged(bool value) { managed = value; }

        public static sp2dSpriteCollectionData CreateFromTexture(Texture texture, sp2dCollectionSizeSettings size,
                                                                 string[] names, Rect[] regions, Vector2[] anchors)
        {
            return sp2dRuntimeCollectionBuilder.CreateFromTexture(texture, size, names, regions, anchors);
        }

        public static sp2dSpriteCollectionData CreateFromAtlasText(sp2dCollectionSizeSettings size, string text,
                                                                   Texture texture)
        {
            return sp2dRuntimeCollectionBuilder.CreateFromAtlasText(size, text, texture);
        }
    }
}

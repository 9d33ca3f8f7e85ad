using System;
using System.Collections.Generic;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // A bitmap font asset: glyphs by code point (a direct table, or a dictionary for large code points),
    // kerning, line height and texel size, the material that samples the atlas, and optional per-platform
    // replacement fonts. Draws nothing itself; text meshes draw with GetEffectiveInstance's result.
    // Every failed lookup falls back to the glyph of code point 0.
    public class sp2dBitmapFont : MonoBehaviour
    {
        // Materials the font makes for itself are not saved with the scene.
        const HideFlags kOwnMaterialFlags = HideFlags.DontSave;

        public sp2dFontChar[] charTable = new sp2dFontChar[0];
        public bool usesDictionary;
        public List<int> dictionaryKeys = new List<int>();
        public List<sp2dFontChar> dictionaryValues = new List<sp2dFontChar>();
        public sp2dFontKerningPair[] kerningPairs = new sp2dFontKerningPair[0];
        public float lineHeight;
        // One atlas texel in font units; a text mesh's wrap width is in texels of x.
        public Vector2 texelSize;
        public int formatVersion;
        public Material material;
        public bool instancesMaterial;
        public sp2dSpriteCollectionData sourceCollection;
        public bool packedChannels;
        public bool premultipliedAlpha;
        public bool hasGradientTexture;
        public int gradientCount = 1;
        public float inverseOrthoSize = 1.0f;
        public float targetHalfHeight = 1.0f;
        public bool hasPlatformVariants;
        public string[] platformNames = new string[0];
        public string[] platformResourceIds = new string[0];

        [NonSerialized] public Dictionary<int, sp2dFontChar> charDictionary;
        [NonSerialized] public sp2dBitmapFont effectiveInstance;
        [NonSerialized] public Material materialInstance;

        public sp2dBitmapFont GetEffectiveInstance()
        {
            if (effectiveInstance && effectiveInstance.materialInstance)
                return effectiveInstance;
            effectiveInstance = hasPlatformVariants ? LoadPlatformVariant() : this;
            // A variant that failed to load: no font to draw with.
            if (!effectiveInstance)
                return null;
            effectiveInstance.InitMaterial();
            return effectiveInstance;
        }

        sp2dBitmapFont LoadPlatformVariant()
        {
            if (platformResourceIds == null || platformResourceIds.Length == 0)
            {
                Debug.LogError("Bitmap font '" + name + "' has platform variants but names none");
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
            sp2dBitmapFont variant = sp2dSystemSettings.LoadAssetById<sp2dBitmapFont>(id);
            if (!variant)
                Debug.LogError("Bitmap font '" + name + "': its variant '" + id + "' could not be loaded");
            return variant;
        }

        public void InitMaterial()
        {
            if (!instancesMaterial)
            {
                materialInstance = material;
                return;
            }
            if (sourceCollection)
            {
                sp2dSpriteCollectionData collection = sourceCollection.GetEffectiveInstance();
                if (!collection || collection.materials == null || collection.materialInstances == null)
                    return;
                for (int i = 0; i < collection.materials.Length && i < collection.materialInstances.Length; ++i)
                    if (collection.materials[i] == material)
                    {
                        materialInstance = collection.materialInstances[i];
                        return;
                    }
                return;
            }
            materialInstance = material ? Object.Instantiate(material) as Material : null;
            if (materialInstance)
                materialInstance.hideFlags = kOwnMaterialFlags;
        }

        public void ResetPlatformData()
        {
            if (hasPlatformVariants)
                effectiveInstance = null;
            materialInstance = null;
        }

        void OnDestroy() { DestroyMaterialInstance(); }

        public void DestroyMaterialInstance()
        {
            if (instancesMaterial && !sourceCollection && materialInstance)
                Object.DestroyImmediate(materialInstance);
        }

        public void InitDictionary()
        {
            if (!usesDictionary || charDictionary != null)
                return;
            int count = dictionaryKeys != null ? dictionaryKeys.Count : 0;
            charDictionary = new Dictionary<int, sp2dFontChar>(count);
            for (int i = 0; i < count && i < dictionaryValues.Count; ++i)
                charDictionary[dictionaryKeys[i]] = dictionaryValues[i];
        }

        public void SetDictionary(Dictionary<int, sp2dFontChar> glyphs)
        {
            dictionaryKeys = new List<int>(glyphs.Keys);
            dictionaryValues = new List<sp2dFontChar>(dictionaryKeys.Count);
            foreach (int key in dictionaryKeys)
                dictionaryValues.Add(glyphs[key]);
        }

        // The code a lookup of this code point ends at: itself, or 0 when the font has no glyph for it.
        public int ResolveCode(int code)
        {
            if (usesDictionary)
            {
                InitDictionary();
                return charDictionary.ContainsKey(code) ? code : 0;
            }
            return code >= 0 && charTable != null && code < charTable.Length ? code : 0;
        }

        public sp2dFontChar GetChar(int code)
        {
            code = ResolveCode(code);
            if (usesDictionary)
            {
                sp2dFontChar glyph;
                return charDictionary.TryGetValue(code, out glyph) ? glyph : null;
            }
            return charTable != null && code < charTable.Length ? charTable[code] : null;
        }

        // The kerning between two adjacent characters; 0 without a pair.
        public float GetKerning(int first, int second)
        {
            if (kerningPairs == null)
                return 0f;
            foreach (sp2dFontKerningPair pair in kerningPairs)
                if (pair != null && pair.first == first && pair.second == second)
                    return pair.amount;
            return 0f;
        }
    }
}

using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Shows a string in a bitmap font as one dynamic mesh of maxCharacters quads. Setters only mark the
    // mesh dirty and queue it; the hidden update queue rebuilds every queued mesh once per frame before
    // rendering (or at once through CommitAllPending). Older assets kept the settings inline in the
    // legacy fields; the first access copies them over. Owns its mesh and destroys it with itself.
    public partial class sp2dTextMesh : MonoBehaviour, sp2dSpriteCollectionUser
    {
        public const int DirtyText = 1;
        public const int DirtyColors = 2;
        public const int DirtyBuffers = 4;

        public sp2dBitmapFont fontInstance;
        public string formattedText = "";
        public sp2dTextMeshSettings settings = new sp2dTextMeshSettings();
        public int dirtyFlags = DirtyBuffers;
        // In the update queue; kept apart from the dirty flags, so that a mesh whose flush found no font is
        // queued again by its next setter.
        bool queued;
        // Raised inside SetText and SetScale, after the value is stored (main thread). Lets a component
        // that reacts to the text or the scale wait for a set instead of comparing them every frame.
        internal event Action<sp2dTextMesh> TextOrScaleSet;

        public sp2dBitmapFont legacyFont;
        public string legacyText = "";
        public Color legacyColor = Color.white;
        public Color legacyColor2 = Color.white;
        public bool legacyGradientEnabled;
        public int legacyGradientIndex;
        public int legacyAnchor = sp2dTextAnchor.LowerLeft;
        public Vector3 legacyScale = Vector3.one;
        public bool legacyKerning;
        public int legacyMaxCharacters = 16;
        public bool legacyInlineStyles;
        public bool legacyFormatting;
        public int legacyWrapWidth;
        public float legacyCharacterSpacing;
        public float legacyLineSpacing;

        public bool IsQueued { get { return queued; } }

        internal void ClearQueued() { queued = false; }

        void Awake() { Initialize(); }

        void OnDestroy() { ReleaseMesh(); }

        public void UpgradeData()
        {
            if (settings == null)
                settings = new sp2dTextMeshSettings();
            if (settings.upgradeVersion == 1)
                return;
            settings.font = legacyFont;
            settings.text = legacyText;
            settings.color = legacyColor;
            settings.color2 = legacyColor2;
            settings.gradientEnabled = legacyGradientEnabled;
            settings.gradientIndex = legacyGradientIndex;
            settings.anchor = legacyAnchor;
            settings.scale = legacyScale;
            settings.kerningEnabled = legacyKerning;
            settings.maxCharacters = legacyMaxCharacters;
            settings.inlineStyles = legacyInlineStyles;
            settings.formatting = legacyFormatting;
            settings.wrapWidth = legacyWrapWidth;
            settings.characterSpacing = legacyCharacterSpacing;
            settings.lineSpacing = legacyLineSpacing;
            settings.upgradeVersion = 1;
        }

        public void SetNeedsUpdate(int flags)
        {
            dirtyFlags |= flags;
            if (queued)
                return;
            queued = true;
            sp2dTextMeshUpdateQueue.Register(this);
        }

        public string GetText() { UpgradeData(); return settings.text; }
        public void SetText(string value)
        {
            UpgradeData();
            settings.text = value ?? "";
            SetNeedsUpdate(DirtyText);
            RaiseTextOrScaleSet();
        }
        public Color GetColor() { UpgradeData(); return settings.color; }
        public void SetColor(Color value) { UpgradeData(); settings.color = value; SetNeedsUpdate(DirtyColors); }
        public Color GetColor2() { UpgradeData(); return settings.color2; }
        public void SetColor2(Color value) { UpgradeData(); settings.color2 = value; SetNeedsUpdate(DirtyColors); }
        public bool GetGradientEnabled() { UpgradeData(); return settings.gradientEnabled; }
        public void SetGradientEnabled(bool value) { UpgradeData(); settings.gradientEnabled = value; SetNeedsUpdate(DirtyColors); }
        public int GetAnchor() { UpgradeData(); return settings.anchor; }
        public void SetAnchor(int value) { UpgradeData(); settings.anchor = value; SetNeedsUpdate(DirtyText); }
        public Vector3 GetScale() { UpgradeData(); return settings.scale; }
        public void SetScale(Vector3 value)
        {
            UpgradeData();
            settings.scale = value;
            SetNeedsUpdate(DirtyText);
            RaiseTextOrScaleSet();
        }

        void RaiseTextOrScaleSet()
        {
            Action<sp2dTextMesh> handlers = TextOrScaleSet;
            if (handlers != null)
                handlers(this);
        }
        public bool GetKerning() { UpgradeData(); return settings.kerningEnabled; }
        public void SetKerning(bool value) { UpgradeData(); settings.kerningEnabled = value; SetNeedsUpdate(DirtyText); }
        public int GetMaxCharacters() { UpgradeData(); return settings.maxCharacters; }

        public void SetMaxCharacters(int value)
        {
            UpgradeData();
            if (value < 0)
            {
                Debug.LogError("Text mesh '" + name + "': a negative character count " + value + " is taken as 0");
                value = 0;
            }
            settings.maxCharacters = value;
            SetNeedsUpdate(DirtyBuffers);
        }

        public int GetGradientIndex() { UpgradeData(); return settings.gradientIndex; }

        // Modulo the font's gradient count; a font without gradients keeps index 0.
        public void SetGradientIndex(int value)
        {
            UpgradeData();
            int count = settings.font ? settings.font.gradientCount : 0;
            settings.gradientIndex = count >= 1 ? value % count : 0;
            SetNeedsUpdate(DirtyText);
        }

        public bool GetInlineStyles() { UpgradeData(); return settings.inlineStyles; }
        public void SetInlineStyles(bool value) { UpgradeData(); settings.inlineStyles = value; SetNeedsUpdate(DirtyText); }
        public bool GetFormatting() { UpgradeData(); return settings.formatting; }

        public void SetFormatting(bool value)
        {
            UpgradeData();
            if (settings.formatting == value)
                return;
            settings.formatting = value;
            SetNeedsUpdate(DirtyText);
        }

        public int GetWrapWidth() { UpgradeData(); return settings.wrapWidth; }

        public void SetWrapWidth(int value)
        {
            UpgradeData();
            if (settings.wrapWidth == value)
                return;
            settings.wrapWidth = value;
            SetNeedsUpdate(DirtyText);
        }

        public float GetCharacterSpacing() { UpgradeData(); return settings.characterSpacing; }

        public void SetCharacterSpacing(float value)
        {
            UpgradeData();
            if (settings.characterSpacing == value)
                return;
            settings.characterSpacing = value;
            SetNeedsUpdate(DirtyText);
        }

        public float GetLineSpacing() { UpgradeData(); return settings.lineSpacing; }

        public void SetLineSpacing(float value)
        {
            UpgradeData();
            if (settings.lineSpacing == value)
                return;
            settings.lineSpacing = value;
            SetNeedsUpdate(DirtyText);
        }

        public sp2dBitmapFont GetFont() { UpgradeData(); return settings.font; }

        // No font: nothing is drawn until one is set.
        public void SetFont(sp2dBitmapFont font)
        {
            UpgradeData();
            settings.font = font;
            fontInstance = null;
            RefreshFontInstance();
            UpdateMaterial();
            SetNeedsUpdate(DirtyText);
        }

        public int GetSortingOrder()
        {
            Renderer renderer = GetCachedRenderer();
            return renderer ? renderer.sortingOrder : settings.sortingOrder;
        }

        public void SetSortingOrder(int value)
        {
            Renderer renderer = GetCachedRenderer();
            if (renderer && renderer.sortingOrder == value)
                return;
            settings.sortingOrder = value;
            if (renderer)
                renderer.sortingOrder = value;
        }

        Renderer cachedRenderer;

        public Renderer GetCachedRenderer()
        {
            if (!cachedRenderer)
                cachedRenderer = GetComponent<Renderer>();
            return cachedRenderer;
        }

        public string GetFormattedText() { return formattedText; }

        // Rebuilds every queued text mesh now, not only this one.
        public void CommitAllPending() { sp2dTextMeshUpdateQueue.FlushAll(); }

        public void RefreshFontInstance()
        {
            if (settings != null && settings.font)
            {
                fontInstance = settings.font.GetEffectiveInstance();
                if (fontInstance)
                    fontInstance.InitDictionary();
            }
        }

        public void UpdateMaterial()
        {
            Renderer renderer = GetComponent<Renderer>();
            if (renderer && fontInstance && renderer.sharedMaterial != fontInstance.materialInstance)
                renderer.material = fontInstance.materialInstance;
        }

        public bool UsesCollection(sp2dSpriteCollectionData collection)
        {
            if (settings.font && settings.font.sourceCollection)
                return settings.font.sourceCollection == collection;
            return true;
        }

        public void ForceRebuild()
        {
            if (settings.font)
            {
                RefreshFontInstance();
                UpdateMaterial();
            }
            Rebuild(true);
        }

        public void Rebuild(bool force)
        {
            if (force)
                SetNeedsUpdate(DirtyBuffers);
            Build();
        }

        public bool HasGradientStyling() { return settings.inlineStyles && fontInstance && fontInstance.hasGradientTexture; }
    }
}

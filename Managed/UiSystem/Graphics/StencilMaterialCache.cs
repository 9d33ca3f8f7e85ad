// One stencil copy per pair of base material and stencil reference, shared by every masked graphic that
// draws with that pair and destroyed when the last one gives it back. A copy tests the stencil for
// equality with its reference, so it draws only where the masks above have written exactly that value.
// Main thread only; lookups are linear scans, the list is short.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public static class StencilMaterialCache
    {
        // The UI shaders' stencil reference and comparison.
        const string kStencilReference = "_Stencil";
        const string kStencilComparison = "_StencilComp";
        // The comparison "equal".
        const int kCompareEqual = 3;
        // Hidden, not saved, not editable.
        const HideFlags kCopyHideFlags = (HideFlags)13;

        static readonly List<StencilMaterialEntry> s_Entries = new List<StencilMaterialEntry>();

        // Null for a value of 0 or less, a missing material or one that cannot be masked; the caller then
        // draws its base material.
        public static Material Acquire(Material baseMaterial, int stencilValue)
        {
            if (stencilValue <= 0 || baseMaterial == null)
                return null;
            if (!baseMaterial.HasProperty(kStencilReference))
            {
                Debug.LogWarning("Material " + baseMaterial.name + " has no " + kStencilReference +
                                     " property: the graphics drawn with it are not masked.",
                                 baseMaterial);
                return null;
            }
            for (int i = 0; i < s_Entries.Count; ++i)
            {
                StencilMaterialEntry held = s_Entries[i];
                if (held.baseMaterial == baseMaterial && held.stencilValue == stencilValue)
                {
                    ++held.useCount;
                    return held.stencilMaterial;
                }
            }
            StencilMaterialEntry entry = new StencilMaterialEntry();
            entry.useCount = 1;
            entry.baseMaterial = baseMaterial;
            entry.stencilMaterial = new Material(baseMaterial);
            entry.stencilMaterial.name = "Stencil Id:" + stencilValue + ", " + baseMaterial.name + " (Masked)";
            entry.stencilMaterial.hideFlags = kCopyHideFlags;
            entry.stencilValue = stencilValue;
            if (baseMaterial.HasProperty(kStencilComparison))
                entry.stencilMaterial.SetInt(kStencilComparison, kCompareEqual);
            entry.stencilMaterial.SetInt(kStencilReference, stencilValue);
            s_Entries.Add(entry);
            return entry.stencilMaterial;
        }

        // A material the cache does not know, or null, is ignored.
        public static void Release(Material stencilMaterial)
        {
            if (stencilMaterial == null)
                return;
            for (int i = 0; i < s_Entries.Count; ++i)
            {
                StencilMaterialEntry entry = s_Entries[i];
                if (entry.stencilMaterial != stencilMaterial)
                    continue;
                if (--entry.useCount == 0)
                {
                    UIObjectUtil.DestroyOwnedEditorAware(entry.stencilMaterial);
                    entry.baseMaterial = null;
                    s_Entries.RemoveAt(i);
                }
                return;
            }
        }
    }
}

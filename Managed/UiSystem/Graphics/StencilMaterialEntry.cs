// One stencil copy of a material the cache hands out, and how many users hold it.
namespace NorvoEngine.UI
{
    class StencilMaterialEntry
    {
        public Material baseMaterial;
        public Material stencilMaterial;
        public int useCount;
        public int stencilValue;
    }
}

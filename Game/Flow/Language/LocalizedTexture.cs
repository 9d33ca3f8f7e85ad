using NorvoEngine;
using Object = NorvoEngine.Object;

namespace Flow
{
    // Swaps its target's texture for the current language's texture of the same name whenever a
    // language is loaded. The target is a GUI texture, a material or a mesh renderer (the engine's plain
    // Renderer; exactly those types: a subtype such as a skinned renderer is refused).
    public class LocalizedTexture : MonoBehaviour
    {
        public Object target;

        void Start() { Refresh(); }

        public void Refresh() { Apply(target); }

        static void Apply(Object target)
        {
            if (!target)
            {
                Debug.LogError("LocalizedTexture: no target");
                return;
            }
            System.Type type = target.GetType();
            if (type == typeof(GUITexture))
            {
                var element = (GUITexture)target;
                Texture swapped = LanguageTexture(element.texture);
                if (swapped)
                    element.texture = swapped;
            }
            else if (type == typeof(Material))
            {
                var material = (Material)target;
                Texture swapped = LanguageTexture(material.mainTexture);
                if (swapped)
                    material.mainTexture = swapped;
            }
            else if (type == typeof(Renderer))
            {
                Material material = ((Renderer)target).material;
                Texture swapped = material ? LanguageTexture(material.mainTexture) : null;
                if (swapped)
                    material.mainTexture = swapped;
            }
            else
            {
                Debug.LogError("LocalizedTexture: cannot localise a " + type.Name);
            }
        }

        static Texture LanguageTexture(Texture current)
        {
            if (!current)
                return null;
            return Language.LoadLanguageAsset(current.name) as Texture;
        }
    }
}

using NorvoEngine;
using Persistence;
using SpriteToolkit;

namespace World
{
    // Keeps a pooled marker's sprite on the sorting layer that matches the layer of what it marks.
    public class SpriteSortingLayer : MonoBehaviour
    {
        public const string kLayerZeroName = "Default";
        public const string kOtherLayerName = "Interface";

        public sp2dBaseSprite sprite;
        public string sortingLayerName = kLayerZeroName;

        public void SetLayer(int layer)
        {
            GameObjectHelpers.SetLayerRecursively(gameObject, layer);
            sortingLayerName = layer != 0 ? kOtherLayerName : kLayerZeroName;
            if (gameObject.activeSelf)
                ApplySortingLayer();
        }

        public void ApplySortingLayer() { Apply(sprite, sortingLayerName); }

        public static void Apply(sp2dBaseSprite sprite, string layerName)
        {
            Renderer drawn = sprite ? sprite.GetComponent<Renderer>() : null;
            if (drawn)
                drawn.sortingLayerName = layerName;
        }
    }
}

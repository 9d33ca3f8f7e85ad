using NorvoEngine;
using Persistence;
using SpriteToolkit;

namespace World
{
    // The two-sprite form of SpriteSortingLayer, for the new-level marker.
    public class DualSpriteSortingLayer : MonoBehaviour
    {
        public sp2dBaseSprite spriteA;
        public sp2dBaseSprite spriteB;
        public string sortingLayerName = SpriteSortingLayer.kLayerZeroName;

        public void SetLayer(int layer)
        {
            GameObjectHelpers.SetLayerRecursively(gameObject, layer);
            sortingLayerName = layer != 0 ? SpriteSortingLayer.kOtherLayerName : SpriteSortingLayer.kLayerZeroName;
            if (gameObject.activeSelf)
                ApplySortingLayer();
        }

        public void ApplySortingLayer()
        {
            SpriteSortingLayer.Apply(spriteA, sortingLayerName);
            SpriteSortingLayer.Apply(spriteB, sortingLayerName);
        }
    }
}

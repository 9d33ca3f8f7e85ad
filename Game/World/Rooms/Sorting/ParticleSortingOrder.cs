using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Draws its object's particles on the effects' sorting layer, a number of orders above a reference
    // sprite's stored sorting order, from the start.
    public class ParticleSortingOrder : MonoBehaviour
    {
        public const string kSortingLayer = "Effects";

        public sp2dBaseSprite reference;
        public int orderOffset;

        void Start()
        {
            if (!reference)
                return;
            Renderer drawn = GetComponent<ParticleSystemRenderer>();
            if (!drawn)
                return;
            drawn.sortingLayerName = kSortingLayer;
            drawn.sortingOrder = reference.sortingOrder + orderOffset;
        }
    }
}

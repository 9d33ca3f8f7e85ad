using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace World
{
    // A tool for looking through a character's outfits: each touch release loads the next of ten sprite
    // collections into the character animation.
    public class SpriteCollectionPreview : MonoBehaviour
    {
        public const string kFolder = "CharacterSprites/";
        static readonly List<string> collectionNames = new List<string> {
            "Hero", "HeroWinter", "HeroDesert", "Mage", "MageWinter",
            "MageDesert", "Knight", "KnightWinter", "KnightDesert", "Companion",
        };

        public CharacterAnimation characterAnimation;
        public int index = 3;

        public static IList<string> CollectionNames { get { return collectionNames; } }

        void Update()
        {
            if (!Input.GetMouseButtonUp(0))
                return;
            index++;
            if (index >= collectionNames.Count)
                index = 0;
            var loaded = Resources.Load(kFolder + collectionNames[index]) as GameObject;
            sp2dSpriteCollectionData collection = loaded ? loaded.GetComponent<sp2dSpriteCollectionData>() : null;
            if (!collection)
                Debug.Log("SpriteCollectionPreview: no sprite collection " + kFolder + collectionNames[index]);
            else if (characterAnimation)
                characterAnimation.SetSpriteCollection(collection);
        }
    }
}

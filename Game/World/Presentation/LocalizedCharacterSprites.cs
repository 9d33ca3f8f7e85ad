using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace World
{
    // Gives the character animation on its object the current language's sprite collection.
    public class LocalizedCharacterSprites : MonoBehaviour
    {
        void Start()
        {
            CharacterAnimation animation = GetComponent<CharacterAnimation>();
            if (!animation)
                return;
            LanguageCode language = Language.GetCurrentLanguage();
            sp2dSpriteCollectionData collection = LanguageSpriteCollections.Load(language);
            if (!collection)
            {
                Debug.Log("LocalizedCharacterSprites: no sprite collection for " + language + " on " + name);
                return;
            }
            animation.SetSpriteCollection(collection);
        }
    }
}

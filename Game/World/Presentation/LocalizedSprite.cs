using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Gives the sprite on its object the current language's sprite collection, keeping the sprite's name
    // (or spriteName when useSpriteName is set).
    public class LocalizedSprite : MonoBehaviour
    {
        public string spriteName = "";
        public bool useSpriteName;

        void Start()
        {
            sp2dBaseSprite sprite = GetComponent<sp2dBaseSprite>();
            if (!sprite)
                return;
            LanguageCode language = Language.GetCurrentLanguage();
            sp2dSpriteCollectionData collection = LanguageSpriteCollections.Load(language);
            if (!collection)
            {
                Debug.Log("LocalizedSprite: no sprite collection for " + language + " on " + name);
                return;
            }
            sp2dSpriteDefinition current = sprite.GetCurrentSpriteDef();
            string shown = useSpriteName ? spriteName : (current != null ? current.name : "");
            sprite.SetSpriteByNameFromCollection(collection, shown);
        }
    }
}

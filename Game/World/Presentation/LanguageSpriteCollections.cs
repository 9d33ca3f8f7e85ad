using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The sprite collection of each language that has its own art; the other languages have none.
    public static class LanguageSpriteCollections
    {
        public const string kFolder = "LanguageSprites/";

        static readonly LanguageCode[] supported = {
            (LanguageCode)5,   (LanguageCode)44,  (LanguageCode)57,  (LanguageCode)82,
            (LanguageCode)105, (LanguageCode)109, (LanguageCode)117, (LanguageCode)147,
            (LanguageCode)154, (LanguageCode)184, (LanguageCode)199,
        };

        // Null for a language without art, and for an asset that is not a sprite collection.
        public static string PathFor(LanguageCode code)
        {
            foreach (LanguageCode each in supported)
                if (each == code)
                    return kFolder + code + "/SpriteCollection";
            return null;
        }

        public static sp2dSpriteCollectionData Load(LanguageCode code)
        {
            string path = PathFor(code);
            if (path == null)
                return null;
            Object loaded = LanguageSources.loadAsset(path);
            var collection = loaded as sp2dSpriteCollectionData;
            if (!collection && loaded is GameObject)
                collection = ((GameObject)loaded).GetComponent<sp2dSpriteCollectionData>();
            return collection;
        }
    }
}

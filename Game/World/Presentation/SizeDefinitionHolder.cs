using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Holds a sprite size definition with the old sizing values it was made from; Upgrade converts
    // those once.
    public class SizeDefinitionHolder : MonoBehaviour
    {
        public const int CurrentVersion = 1;

        public sp2dCollectionSizeSettings sizeDefinition = sp2dCollectionSizeSettings.CreateDefault();
        public bool legacyPixelCamera;
        public int legacyTargetHeight = 640;
        public float legacyOrthoSize = 1.0f;
        public int legacyScale = 1;
        public int version;

        public void Upgrade()
        {
            if (version >= CurrentVersion)
                return;
            Debug.Log("SizeDefinitionHolder: upgrading " + name + " from version " + version);
            if (version == 0)
                sizeDefinition.SetFromOldSettings(legacyPixelCamera, legacyOrthoSize, legacyTargetHeight);
            version = CurrentVersion;
        }

        public void OnBeforeSave() { }

        public void OnAfterLoad() { }
    }
}

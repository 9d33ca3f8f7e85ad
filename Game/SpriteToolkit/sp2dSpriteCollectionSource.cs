using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // The source asset a collection is built from: per-sprite settings, sheets, fonts, platforms and the
    // size. Upgrade brings assets of older versions to the current one.
    public class sp2dSpriteCollectionSource : MonoBehaviour
    {
        public const int kCurrentVersion = 4;

        // Before version 3 the source textures lay in this array, beside the per-sprite settings.
        Texture[] legacyTextures;
        public List<sp2dSheetBuildSettings> sheets = new List<sp2dSheetBuildSettings>();
        public sp2dSpriteBuildSettings[] sprites;
        public TextAsset[] fontSources = new TextAsset[0];
        public sp2dCollectionSizeSettings sizeSettings = sp2dCollectionSizeSettings.CreateDefault();
        public List<sp2dBuildAssetEntry> fonts = new List<sp2dBuildAssetEntry>();
        public string assetName = "";
        public List<sp2dBuildPlatformEntry> platforms = new List<sp2dBuildPlatformEntry>();
        public int maxTextureSize = 2048;
        public int maxTextureWidth = 2048;
        public int maxTextureHeight = 2048;
        public bool forceSquare = true;
        public bool legacyPixelCamera;
        public int legacyTargetHeight = 640;
        public float legacyTargetOrthoSize = 10f;
        public float globalScale = 1.0f;
        public float globalTextureRescale = 1.0f;
        public bool legacyPremultiplied;
        public int blendMode = 1;
        public int padAmount = 1;
        public bool upgradedFromVersion0;
        public int atlasCount = 1;
        public float colliderTolerance = 0.1f;
        public int linkedIndex = -1;
        public bool allowMultipleAtlases = true;
        public float physicsDepth = 1.0f;
        public int version;

        public Texture[] GetLegacyTextures() { return legacyTextures; }

        public void SetLegacyTextures(Texture[] textures) { legacyTextures = textures; }

        public bool HasMultipleEntries() { return sheets.Count > 1; }

        public void Upgrade()
        {
            if (version == kCurrentVersion)
                return;
            Debug.Log("Upgrading sprite collection source '" + name + "' from version " + version);
            if (version == 0)
            {
                blendMode = legacyPremultiplied ? 0 : 1;
                upgradedFromVersion0 = true;
            }
            if (version < 3 && legacyTextures != null && sprites != null && legacyTextures.Length == sprites.Length)
            {
                for (int i = 0; i < sprites.Length; ++i)
                    sprites[i].texture = legacyTextures[i];
                legacyTextures = null;
            }
            if (version < 4)
                sizeSettings.SetFromOldSettings(legacyPixelCamera, legacyTargetOrthoSize, legacyTargetHeight);
            version = kCurrentVersion;
        }
    }
}

using System;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // A font (or similar asset) built into a collection from its description, texture and result.
    [Serializable]
    public class sp2dBuildAssetEntry
    {
        public const string kMissingLabel = "Empty";
        public const string kUnbuiltSuffix = " (not built)";

        public Object source;
        public Texture texture;
        public Object data;
        public Object result;
        public bool enabled;
        public bool dice;
        public int charPadX;
        public int scale = 1;

        public void CopyFrom(sp2dBuildAssetEntry other)
        {
            source = other.source;
            texture = other.texture;
            data = other.data;
            result = other.result;
            enabled = other.enabled;
            dice = other.dice;
            charPadX = other.charPadX;
            scale = other.scale;
        }

        public string GetLabel()
        {
            if (!source || !texture)
                return kMissingLabel;
            return data ? source.name : source.name + kUnbuiltSuffix;
        }

        public bool IsValid() { return enabled && source && texture && data && result; }
    }
}

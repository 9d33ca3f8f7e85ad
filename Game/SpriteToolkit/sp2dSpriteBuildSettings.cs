using System;
using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // How one sprite of a collection is built from its source texture. No run-time code builds from it;
    // it exists so that source assets load, copy and compare.
    [Serializable]
    public class sp2dSpriteBuildSettings
    {
        public string name = "";
        public sp2dOutlineIsland[] colliderIslands = new sp2dOutlineIsland[0];
        public sp2dOutlineIsland[] geometryIslands;
        public List<sp2dBuildRegionEntry> regions = new List<sp2dBuildRegionEntry>();
        public List<sp2dSpriteDefinition.AttachPoint> attachPoints = new List<sp2dSpriteDefinition.AttachPoint>();
        public Vector3 scale = new Vector3(1, 1, 1);
        public int anchor = 4;
        public int diceUnitX = 64; // pixels
        public int diceUnitY = 64; // pixels
        public int extraPadding = 1;
        public int colliderKind;
        public int padAmount;
        public bool dice;
        public bool extractRegion;
        public Texture texture;

        public void CopyFrom(sp2dSpriteBuildSettings other)
        {
            name = other.name;
            colliderIslands = CopyIslands(other.colliderIslands);
            geometryIslands = CopyIslands(other.geometryIslands);
            regions = new List<sp2dBuildRegionEntry>();
            foreach (sp2dBuildRegionEntry entry in other.regions)
            {
                var copy = new sp2dBuildRegionEntry();
                copy.CopyFrom(entry);
                regions.Add(copy);
            }
            attachPoints = new List<sp2dSpriteDefinition.AttachPoint>();
            foreach (sp2dSpriteDefinition.AttachPoint point in other.attachPoints)
            {
                var copy = new sp2dSpriteDefinition.AttachPoint();
                copy.CopyFrom(point);
                attachPoints.Add(copy);
            }
            scale = other.scale;
            anchor = other.anchor;
            diceUnitX = other.diceUnitX;
            diceUnitY = other.diceUnitY;
            extraPadding = other.extraPadding;
            colliderKind = other.colliderKind;
            padAmount = other.padAmount;
            dice = other.dice;
            extractRegion = other.extractRegion;
            texture = other.texture;
        }

        static sp2dOutlineIsland[] CopyIslands(sp2dOutlineIsland[] source)
        {
            var copy = new sp2dOutlineIsland[source != null ? source.Length : 0];
            for (int i = 0; i < copy.Length; ++i)
            {
                copy[i] = new sp2dOutlineIsland();
                copy[i].CopyFrom(source[i]);
            }
            return copy;
        }

        public sp2dSpriteBuildSettings Clone()
        {
            var clone = new sp2dSpriteBuildSettings();
            clone.CopyFrom(this);
            return clone;
        }

        public bool CompareTo(sp2dSpriteBuildSettings other)
        {
            if (name != other.name || scale != other.scale || anchor != other.anchor || diceUnitX != other.diceUnitX ||
                diceUnitY != other.diceUnitY || extraPadding != other.extraPadding ||
                colliderKind != other.colliderKind || padAmount != other.padAmount || dice != other.dice ||
                extractRegion != other.extractRegion || texture != other.texture)
                return false;
            if (!SameIslands(colliderIslands, other.colliderIslands) ||
                !SameIslands(geometryIslands, other.geometryIslands))
                return false;
            if (regions.Count != other.regions.Count || attachPoints.Count != other.attachPoints.Count)
                return false;
            for (int i = 0; i < regions.Count; ++i)
                if (!regions[i].CompareTo(other.regions[i]))
                    return false;
            for (int i = 0; i < attachPoints.Count; ++i)
                if (!attachPoints[i].CompareTo(other.attachPoints[i]))
                    return false;
            return true;
        }

        static bool SameIslands(sp2dOutlineIsland[] a, sp2dOutlineIsland[] b)
        {
            int countA = a != null ? a.Length : 0, countB = b != null ? b.Length : 0;
            if (countA != countB)
                return false;
            for (int i = 0; i < countA; ++i)
                if (!a[i].CompareTo(b[i]))
                    return false;
            return true;
        }
    }
}

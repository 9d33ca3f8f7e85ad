using System;
using System.Collections.Generic;
using NorvoEngine;

namespace SpriteToolkit
{
    // The cell geometry, layer settings and per-sprite prefabs and settings of tile maps; shared by maps.
    public class sp2dTileMapSettings : ScriptableObject
    {
        public const int kDefaultLayerId = 0x70D32B98;
        public const string kDefaultLayerName = "Layer 0";

        public GameObject[] spritePrefabs = new GameObject[0];
        public sp2dTileSettings[] spriteTileSettings = new sp2dTileSettings[0];
        public List<sp2dTileLayerSettings> layerSettings = new List<sp2dTileLayerSettings>();
        public Vector3 cellSize = Vector3.zero;   // local units, x and y used
        public Vector3 cellOrigin = Vector3.zero; // sprite anchor to the cell's lower-left corner, x and y used
        public int gridLayout;                    // sp2dTileLayout
        public int drawOrder;                     // sp2dTileDrawOrder
        public bool fixedLayerDepth;
        public bool applySortingLayers;

        void EnsureLayers()
        {
            if (layerSettings == null || layerSettings.Count == 0)
                AddDefaultLayer();
        }

        public int GetLayerCount()
        {
            EnsureLayers();
            return layerSettings.Count;
        }

        public sp2dTileLayerSettings[] GetLayerSettings()
        {
            EnsureLayers();
            return layerSettings.ToArray();
        }

        public sp2dTileSettings GetTileSettings(int spriteId)
        {
            if (spriteTileSettings == null || spriteId < 0 || spriteId >= spriteTileSettings.Length)
                return null;
            return spriteTileSettings[spriteId];
        }

        public sp2dTileSettings[] ResizeTileSettings(int count)
        {
            if (count < 0)
                count = 0;
            if (spriteTileSettings == null)
                spriteTileSettings = new sp2dTileSettings[count];
            else if (spriteTileSettings.Length != count)
                Array.Resize(ref spriteTileSettings, count);
            for (int i = 0; i < spriteTileSettings.Length; ++i)
                if (spriteTileSettings[i] == null)
                    spriteTileSettings[i] = new sp2dTileSettings();
            return spriteTileSettings;
        }

        // Odd rows (y & 1) are shifted right by x cells.
        public void OddRowShift(out float x, out float y)
        {
            x = gridLayout == (int)sp2dTileLayout.StaggeredIsometric ? 0.5f : 0f;
            y = 0f;
        }

        public void AddDefaultLayer()
        {
            var layer = new sp2dTileLayerSettings();
            layer.name = kDefaultLayerName;
            layer.id = kDefaultLayerId;
            layer.depth = 0f;
            layerSettings = new List<sp2dTileLayerSettings> { layer };
        }
    }
}

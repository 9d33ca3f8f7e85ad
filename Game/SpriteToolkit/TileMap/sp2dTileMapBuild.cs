using System;
using System.Collections.Generic;
using NorvoEngine;
using sp2dRuntime.TileMap;

namespace SpriteToolkit
{
    // The steps of a tile map build (sp2dTileMapComponent.BuildWithFlags): sync, render objects, meshes,
    // then colliders and prefab copies outside edit mode. Full when ForceAll is set or the collection's
    // build stamp changed; otherwise only dirty chunks are rebuilt.
    static class sp2dTileMapBuild
    {
        public static void Run(sp2dTileMapComponent map, int flags)
        {
            if (!map.settings || !map.tileCollection)
                return;
            sp2dTileMapSettings settings = map.settings;
            if (settings.cellSize.x == 0 || settings.cellSize.y == 0)
                Debug.LogError("Tile map '" + map.gameObject.name + "' has a zero cell size; its tiles overlap");
            sp2dSpriteCollectionData collection = map.GetEffectiveCollection();
            int count = map.tileCollection.GetCount();
            if (settings.spritePrefabs == null)
                settings.spritePrefabs = new GameObject[count];
            else if (settings.spritePrefabs.Length != count)
                Array.Resize(ref settings.spritePrefabs, count);
            sp2dTileOps.SyncLayers(map);
            if (collection)
                collection.InitMaterialIds();
            bool force = (flags & sp2dTileMapBuildFlags.ForceAll) != 0;
            if (collection && collection.buildStamp != map.builtCollectionStamp)
                force = true;
            var activeStates = new Dictionary<Layer, bool>();
            foreach (Layer layer in map.layers)
                if (layer != null && layer.gameObject)
                    activeStates[layer] = layer.gameObject.activeSelf;
            if (force)
                sp2dTileOps.ClearChunkChildren(map);
            sp2dTileOps.CreateRenderObjects(map, map.editing, activeStates);
            sp2dTileMesher.Build(map, map.editing, force);
            if (!map.editing)
            {
                sp2dSpriteDefinition first = collection ? collection.GetFirstValidDefinition() : null;
                if (first != null && first.physicsKind == sp2dSpriteDefinition.kPhysics2D)
                    sp2dTileCollision2D.Build(map, force);
                else
                    sp2dTileCollision3D.Build(map, force);
                sp2dTileOps.PlacePrefabs(map, force);
            }
            foreach (Layer layer in map.layers)
                if (layer != null)
                    layer.MarkClean();
            if (map.vertexColors != null)
                map.vertexColors.MarkClean();
            if (collection)
                map.builtCollectionStamp = collection.buildStamp;
        }
    }
}

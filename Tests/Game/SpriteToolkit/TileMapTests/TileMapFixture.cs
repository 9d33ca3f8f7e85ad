using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // Maps on one-unit cells over collections of unit quads; everything made is destroyed after the test.
    public class TileMapFixture : SceneFixture
    {
        readonly System.Collections.Generic.List<Object> assets = new System.Collections.Generic.List<Object>();

        [TearDown]
        public void DestroyAssets()
        {
            foreach (Object asset in assets)
                if (asset)
                    Object.DestroyImmediate(asset);
            assets.Clear();
            sp2dSystemSettings.ResetForTests();
        }

        // A unit quad filling the cell [0, 1] x [0, 1] with a box collider of depth 1.
        protected static sp2dSpriteDefinition Tile(string name)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            definition.positions = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0),
                                                   new Vector3(1, 1, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            definition.indices = new int[] { 0, 3, 1, 2, 3, 0 };
            definition.bounds = new Vector3[] { new Vector3(0.5f, 0.5f, 0), new Vector3(1, 1, 0) };
            definition.colliderKind = sp2dSpriteDefinition.kColliderBox;
            definition.colliderPoints = new Vector3[] { new Vector3(0.5f, 0.5f, 0), new Vector3(0.5f, 0.5f, 0.5f) };
            return definition;
        }

        protected sp2dSpriteCollectionData MakeCollection(int count, int materialCount = 1)
        {
            var definitions = new sp2dSpriteDefinition[count];
            for (int i = 0; i < count; ++i)
                definitions[i] = Tile("t" + i);
            var collection = Make("Tiles").AddComponent<sp2dSpriteCollectionData>();
            collection.collectionName = "Tiles";
            collection.definitions = definitions;
            collection.materials = new Material[materialCount];
            for (int m = 0; m < materialCount; ++m)
            {
                collection.materials[m] = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
                collection.materials[m].name = "m" + m;
                assets.Add(collection.materials[m]);
            }
            for (int i = 0; i < count; ++i)
                definitions[i].material = collection.materials[i % materialCount];
            return collection;
        }

        protected sp2dTileMapSettings MakeSettings(int layerCount)
        {
            var settings = ScriptableObject.CreateInstance<sp2dTileMapSettings>();
            assets.Add(settings);
            settings.cellSize = new Vector3(1, 1, 0);
            for (int i = 0; i < layerCount; ++i)
            {
                var layer = new sp2dTileLayerSettings();
                layer.name = "L" + i;
                layer.id = 100 + i;
                settings.layerSettings.Add(layer);
            }
            return settings;
        }

        // A map of the given size at the world origin, built from nothing yet.
        protected sp2dTileMapComponent MakeMap(int tilesX, int tilesY, int chunkTiles, int layerCount = 1,
                                               int spriteCount = 4, int materialCount = 1)
        {
            GameObject holder = Make("Map");
            var map = holder.AddComponent<sp2dTileMapComponent>();
            map.tilesX = tilesX;
            map.tilesY = tilesY;
            map.chunkTilesX = map.chunkTilesY = chunkTiles;
            map.settings = MakeSettings(layerCount);
            map.tileCollection = MakeCollection(spriteCount, materialCount);
            sp2dTileOps.SyncLayers(map);
            return map;
        }

        protected static void AreNear(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y");
            Assert.AreEqual(expected.z, actual.z, tolerance, what + " z");
        }

        protected static void AreNear(Color expected, Color actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.r, actual.r, tolerance, what + " r");
            Assert.AreEqual(expected.g, actual.g, tolerance, what + " g");
            Assert.AreEqual(expected.b, actual.b, tolerance, what + " b");
            Assert.AreEqual(expected.a, actual.a, tolerance, what + " a");
        }
    }
}

using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoTests
{
    // Character animations on a code-built sprite collection, with the character layer prefabs in the
    // resources (registered once per process: resource entries stay).
    public class CharacterFixture : TimelineFixture
    {
        static bool prefabsRegistered;
        protected sp2dSpriteCollectionData collection;
        Material collectionMaterial;

        [SetUp]
        public void RegisterPrefabsAndCollection()
        {
            if (!prefabsRegistered)
            {
                ResourceEntries.Add(CharacterLayerFactory.kCharacterLayerPrefab.ToLowerInvariant(),
                                    LayerPrefab<CharacterLayer>("Character Layer Prefab"));
                ResourceEntries.Add(CharacterLayerFactory.kFlatCharacterLayerPrefab.ToLowerInvariant(),
                                    LayerPrefab<PlainCharacterLayer>("Flat Character Layer Prefab"));
                prefabsRegistered = true;
            }
            collectionMaterial = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            collection = MakeCollection("Parts", "red", "green", "blue");
        }

        [TearDown]
        public void DestroyCollectionMaterial() { Object.DestroyImmediate(collectionMaterial); }

        static GameObject LayerPrefab<T>(string name) where T : CharacterLayer
        {
            var prefab = new GameObject(name);
            prefab.SetActive(false);
            prefab.AddComponent<T>();
            var sprite = new GameObject(CharacterLayerFactory.kSpriteChildName);
            sprite.transform.SetParent(prefab.transform, false);
            sprite.AddComponent<MeshFilter>();
            sprite.AddComponent("MeshRenderer");
            sprite.AddComponent<sp2dSprite>();
            return prefab;
        }

        protected sp2dSpriteCollectionData MakeCollection(string name, params string[] spriteNames)
        {
            var made = Make(name).AddComponent<sp2dSpriteCollectionData>();
            made.collectionName = name;
            var definitions = new sp2dSpriteDefinition[spriteNames.Length];
            for (int i = 0; i < spriteNames.Length; ++i)
                definitions[i] = Quad(spriteNames[i]);
            made.definitions = definitions;
            made.materials = new Material[] { collectionMaterial };
            foreach (sp2dSpriteDefinition definition in definitions)
                definition.material = collectionMaterial;
            return made;
        }

        static sp2dSpriteDefinition Quad(string name)
        {
            var definition = new sp2dSpriteDefinition();
            definition.name = name;
            definition.positions = new Vector3[] { new Vector3(-0.5f, -0.5f, 0), new Vector3(0.5f, -0.5f, 0),
                                                   new Vector3(-0.5f, 0.5f, 0), new Vector3(0.5f, 0.5f, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            definition.bounds = new Vector3[] { Vector3.zero, Vector3.one };
            definition.untrimmedBounds = new Vector3[] { Vector3.zero, Vector3.one };
            definition.texelSize = new Vector2(0.01f, 0.01f);
            return definition;
        }

        // Woken with its timeline and this fixture's collection.
        protected T MakeCharacter<T>(string text, string name = "Character", Transform parent = null)
            where T : CharacterAnimation
        {
            GameObject holder = Make(name, parent);
            holder.SetActive(false);
            var animation = holder.AddComponent<T>();
            animation.timelineAsset = LoadText(text);
            animation.playOnStart = false;
            animation.spriteCollection = collection;
            holder.SetActive(true);
            return animation;
        }

        protected static CharacterLayer Layer(CharacterAnimation animation, string name)
        {
            return (CharacterLayer)animation.GetLayerObjectByName(name);
        }
    }
}

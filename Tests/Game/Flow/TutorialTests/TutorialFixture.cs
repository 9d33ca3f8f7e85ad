using System.Collections.Generic;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // A one-sprite collection and frames of 0.05 s at time scale 1.
    public class TutorialFixture : SceneFixture
    {
        protected const float kFrame = 0.05f;
        protected sp2dSpriteCollectionData collection;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void StartTutorial()
        {
            Time.timeScale = 1f;
            var material = Keep(new Material(Shader.FindBuiltin("Sprites-Default.shader")));
            var definition = new sp2dSpriteDefinition();
            definition.name = "quad";
            definition.positions = new Vector3[] { new Vector3(-0.5f, -0.5f, 0), new Vector3(0.5f, -0.5f, 0),
                                                   new Vector3(-0.5f, 0.5f, 0), new Vector3(0.5f, 0.5f, 0) };
            definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
            definition.bounds = new Vector3[] { Vector3.zero, new Vector3(1, 1, 0) };
            definition.untrimmedBounds = new Vector3[] { Vector3.zero, new Vector3(1, 1, 0) };
            definition.texelSize = new Vector2(1, 1);
            definition.material = material;
            collection = Make("Collection").AddComponent<sp2dSpriteCollectionData>();
            collection.collectionName = "Tutorial";
            collection.definitions = new[] { definition };
            collection.materials = new Material[] { material };
        }

        [TearDown]
        public void EndTutorial()
        {
            Time.timeScale = 1f;
            Lerpwork.Kill();
            foreach (Object asset in assets)
                if (asset)
                    Object.DestroyImmediate(asset);
            assets.Clear();
        }

        protected T Keep<T>(T asset) where T : Object
        {
            assets.Add(asset);
            return asset;
        }

        protected sp2dSprite MakeSprite(string name, Transform parent)
        {
            GameObject holder = Make(name, parent);
            holder.SetActive(false);
            sp2dSprite sprite = holder.AddComponent<sp2dSprite>();
            sprite.collection = collection;
            holder.SetActive(true);
            return sprite;
        }

        protected static void Wait(float seconds) { Frames.Run(Mathf.CeilToInt(seconds / kFrame - 0.001f), kFrame); }
    }
}

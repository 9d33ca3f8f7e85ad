using System;
using System.Collections.Generic;
using System.IO;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Each case as a new installation (empty save folder, no preferences, fresh progress and inventory),
    // with the game's audio manager, time running at 1 and the game unpaused.
    public class ScreenFixture : SceneFixture
    {
        protected const float kFrame = 0.05f;
        protected string folder;
        protected SoundManager sound;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void StartInstallation()
        {
            folder = Path.Combine(Path.GetTempPath(), "ScreenTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            PlayerPrefs.DeleteAll();
            SaveUtility.ResetForTests(folder);
            GameProgress.ResetForTests();
            InventoryState.ResetDefaultForTests();
            Time.timeScale = 1f;
            sound = SoundManager.GetInstance();
        }

        [TearDown]
        public void EndInstallation()
        {
            if (PauseState.GetInstance().IsPaused())
                PauseState.GetInstance().Resume();
            Time.timeScale = 1f;
            Lerpwork.Kill();
            if (sound)
                Object.DestroyImmediate(sound.gameObject);
            foreach (Object asset in assets)
                if (asset)
                    Object.DestroyImmediate(asset);
            assets.Clear();
            SaveUtility.ResetForTests(null);
            GameProgress.ResetForTests();
            InventoryState.ResetDefaultForTests();
            PlayerPrefs.DeleteAll();
            Directory.Delete(folder, true);
        }

        protected T Keep<T>(T asset) where T : Object
        {
            assets.Add(asset);
            return asset;
        }

        protected T MakeItem<T>(string name, int id) where T : Item
        {
            var item = Keep(ScriptableObject.CreateInstance<T>());
            item.name = name;
            item.id = id;
            return item;
        }

        // Frames of kFrame until at least the seconds of scaled time have passed.
        protected static void Wait(float seconds) { Frames.Run(Mathf.CeilToInt(seconds / kFrame - 0.001f), kFrame); }

        protected sp2dUIItem MakeButton(string name, Transform parent = null)
        {
            return Make(name, parent).AddComponent<sp2dUIItem>();
        }

        protected sp2dUIToggleButton MakeToggle(string name, Transform parent = null)
        {
            return Make(name, parent).AddComponent<sp2dUIToggleButton>();
        }

        // A collection of one-unit quads with these names, and a sprite showing the first.
        protected sp2dSprite MakeSprite(string name, params string[] spriteNames)
        {
            var definitions = new sp2dSpriteDefinition[spriteNames.Length];
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            for (int i = 0; i < spriteNames.Length; ++i)
            {
                var definition = new sp2dSpriteDefinition();
                definition.name = spriteNames[i];
                definition.positions = new Vector3[] { new Vector3(-0.5f, -0.5f, 0), new Vector3(0.5f, -0.5f, 0),
                                                       new Vector3(-0.5f, 0.5f, 0), new Vector3(0.5f, 0.5f, 0) };
                definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
                definition.bounds = new Vector3[] { Vector3.zero, new Vector3(1, 1, 0) };
                definition.untrimmedBounds = new Vector3[] { Vector3.zero, new Vector3(1, 1, 0) };
                definition.texelSize = new Vector2(0.01f, 0.01f);
                definition.material = material;
                definitions[i] = definition;
            }
            var collection = Make(name + " collection").AddComponent<sp2dSpriteCollectionData>();
            collection.collectionName = name;
            collection.definitions = definitions;
            collection.materials = new Material[] { material };
            GameObject holder = Make(name);
            holder.SetActive(false);
            sp2dSprite sprite = holder.AddComponent<sp2dSprite>();
            sprite.collection = collection;
            holder.SetActive(true);
            return sprite;
        }

        // A press released over the item: a click when the item takes taps.
        protected static void Tap(sp2dUIItem item)
        {
            item.Press(new sp2dUITouch());
            item.Release();
        }
    }
}

using System;
using System.Collections.Generic;
using System.IO;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // A fresh installation with the audio manager; sprites of one-unit quads and a font of glyphs 10
    // units wide; frames of 0.05 s.
    public class HudFixture : SceneFixture
    {
        protected const float kFrame = 0.05f;
        protected SoundManager sound;
        protected sp2dSpriteCollectionData collection;
        protected sp2dBitmapFont font;
        string folder;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void StartHud()
        {
            folder = Path.Combine(Path.GetTempPath(), "HudTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            PlayerPrefs.DeleteAll();
            SaveUtility.ResetForTests(folder);
            GameProgress.ResetForTests();
            InventoryState.ResetDefaultForTests();
            Time.timeScale = 1f;
            sound = Make("Sound Manager").AddComponent<SoundManager>();
            collection = MakeCollection("panel", "key_bronze", "key_silver", "key_gold", "key_crystal",
                                        ThreeStateMarker.kActiveSprite, ThreeStateMarker.kSpentSprite);
            font = MakeFont();
        }

        [TearDown]
        public void EndHud()
        {
            Lerpwork.Kill();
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

        protected static void Wait(float seconds) { Frames.Run(Mathf.CeilToInt(seconds / kFrame - 0.001f), kFrame); }

        protected static InventoryState Inventory() { return GameProgress.GetInstance().GetInventory(); }

        protected AudioClip NewClip(string name, float seconds = 10f)
        {
            return Keep(AudioClip.Create(name, (int)(44100 * seconds), 1, 44100, false, false));
        }

        // The manager's sources now playing this clip.
        protected int PlayingCount(AudioClip clip)
        {
            int count = 0;
            foreach (AudioSource source in sound.GetComponentsInChildren<AudioSource>(true))
                if (source.clip == clip && source.isPlaying)
                    ++count;
            return count;
        }

        sp2dSpriteCollectionData MakeCollection(params string[] spriteNames)
        {
            var material = Keep(new Material(Shader.FindBuiltin("Sprites-Default.shader")));
            var definitions = new sp2dSpriteDefinition[spriteNames.Length];
            for (int i = 0; i < spriteNames.Length; ++i)
            {
                var definition = new sp2dSpriteDefinition();
                definition.name = spriteNames[i];
                definition.positions = new Vector3[] { new Vector3(-0.5f, -0.5f, 0), new Vector3(0.5f, -0.5f, 0),
                                                       new Vector3(-0.5f, 0.5f, 0), new Vector3(0.5f, 0.5f, 0) };
                definition.uvs = new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1) };
                definition.bounds = new Vector3[] { Vector3.zero, new Vector3(1, 1, 0) };
                definition.untrimmedBounds = new Vector3[] { Vector3.zero, new Vector3(1, 1, 0) };
                definition.texelSize = new Vector2(1, 1);
                definition.material = material;
                definitions[i] = definition;
            }
            var made = Make("Collection").AddComponent<sp2dSpriteCollectionData>();
            made.collectionName = "Hud";
            made.definitions = definitions;
            made.materials = new Material[] { material };
            return made;
        }

        sp2dBitmapFont MakeFont()
        {
            var made = Make("Font").AddComponent<sp2dBitmapFont>();
            made.charTable = new sp2dFontChar[128];
            for (int c = 0; c < made.charTable.Length; ++c)
            {
                var glyph = new sp2dFontChar();
                glyph.corner0 = new Vector3(0, 10, 0);
                glyph.corner1 = new Vector3(10, 0, 0);
                glyph.texCoord0 = new Vector3(0, 1, 0);
                glyph.texCoord1 = new Vector3(1, 0, 0);
                glyph.advance = 10;
                made.charTable[c] = glyph;
            }
            made.lineHeight = 12;
            made.texelSize = new Vector2(1, 1);
            made.formatVersion = 1;
            made.material = Keep(new Material(Shader.FindBuiltin("Sprites-Default.shader")));
            return made;
        }

        protected T MakeSprite<T>(string name, Transform parent = null) where T : sp2dBaseSprite
        {
            GameObject holder = Make(name, parent);
            holder.SetActive(false);
            T sprite = holder.AddComponent<T>();
            sprite.collection = collection;
            holder.SetActive(true);
            return sprite;
        }

        protected sp2dTextMesh MakeText(string name, Transform parent = null)
        {
            GameObject holder = Make(name, parent);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var text = holder.AddComponent<sp2dTextMesh>();
            text.SetFont(font);
            return text;
        }

        // A press released over the item: a click.
        protected static void Tap(sp2dUIItem item)
        {
            item.Press(new sp2dUITouch());
            item.Release();
        }
    }
}

using System.Collections.Generic;
using Battle;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // A battle controller, an object pool and the engine's random generator seeded; sprites from a small
    // collection of one-unit quads, and text meshes in a font whose every glyph is 10 units wide.
    public class PresentationFixture : BattleSceneFixture
    {
        protected const int kSeed = 127;
        protected const float kFrame = 0.05f;
        protected BattleController controller;
        protected ObjectPool pool;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void MakeBattle()
        {
            NorvoEngine.Random.seed = kSeed;
            Time.timeScale = 1f;
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            pool = poolObject.AddComponent<ObjectPool>();
            poolObject.SetActive(true);
            controller = Make("Battle").AddComponent<BattleController>();
        }

        [TearDown]
        public void DropAssets()
        {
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

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected static void Wait(float seconds) { Step(Mathf.CeilToInt(seconds / kFrame - 0.001f)); }

        // targetGroup: 0 self, 1 another ally, 2 own side, 3 opponent; hitsAll: every target at once.
        protected Ability MakeAction(string title, int targetGroup = 3, int reach = 0, bool hitsAll = false)
        {
            Ability action = Keep(ScriptableObject.CreateInstance<Ability>());
            action.name = action.title = title;
            action.targetGroup = targetGroup;
            action.targetSide = hitsAll ? 1 : 0;
            action.targetFilter = reach;
            return action;
        }

        protected BattleCharacter MakeEnemy(string name, int maxHP = 100)
        {
            return MakeEnemy<BattleCharacter>(name, maxHP);
        }

        protected T MakeEnemy<T>(string name, int maxHP = 100) where T : BattleCharacter
        {
            T enemy = BuildCharacter<T>(name, true, maxHP);
            controller.AddEnemy(enemy);
            return enemy;
        }

        protected BattleCharacter MakeHero(string name, int maxHP = 100)
        {
            BattleCharacter hero = BuildCharacter<BattleCharacter>(name, false, maxHP);
            controller.PartyCombatants.Add(hero);
            return hero;
        }

        protected sp2dSpriteCollectionData MakeCollection(string name, params string[] spriteNames)
        {
            var definitions = new sp2dSpriteDefinition[spriteNames.Length];
            var material = Keep(new Material(Shader.FindBuiltin("Sprites-Default.shader")));
            for (int i = 0; i < spriteNames.Length; ++i)
            {
                var definition = new sp2dSpriteDefinition();
                definition.name = spriteNames[i];
                definition.positions = new Vector3[] {new Vector3(0, -0.5f, 0), new Vector3(1, -0.5f, 0),
                                                      new Vector3(0, 0.5f, 0), new Vector3(1, 0.5f, 0)};
                definition.uvs = new Vector2[] {new Vector2(0, 0), new Vector2(1, 0), new Vector2(0, 1), new Vector2(1, 1)};
                definition.bounds = new Vector3[] {new Vector3(0.5f, 0, 0), new Vector3(1, 1, 0)};
                definition.untrimmedBounds = new Vector3[] {new Vector3(0.5f, 0, 0), new Vector3(1, 1, 0)};
                definition.texelSize = new Vector2(0.01f, 0.01f);
                definition.material = material;
                definitions[i] = definition;
            }
            var collection = Make(name + " collection").AddComponent<sp2dSpriteCollectionData>();
            collection.collectionName = name;
            collection.definitions = definitions;
            collection.materials = new Material[] {material};
            return collection;
        }

        protected T MakeSprite<T>(string name, sp2dSpriteCollectionData collection, Transform parent = null)
            where T : sp2dBaseSprite
        {
            GameObject holder = Make(name, parent);
            bool wasActive = holder.activeSelf;
            holder.SetActive(false);
            T sprite = holder.AddComponent<T>();
            sprite.collection = collection;
            holder.SetActive(wasActive);
            return sprite;
        }

        protected sp2dBitmapFont MakeFont()
        {
            var font = Make("Font").AddComponent<sp2dBitmapFont>();
            font.charTable = new sp2dFontChar[128];
            for (int c = 0; c < font.charTable.Length; ++c)
            {
                var glyph = new sp2dFontChar();
                bool empty = c == '\n';
                glyph.corner0 = new Vector3(0, empty ? 0 : 10, 0);
                glyph.corner1 = new Vector3(empty ? 0 : 10, 0, 0);
                glyph.texCoord0 = new Vector3(0, 1, 0);
                glyph.texCoord1 = new Vector3(1, 0, 0);
                glyph.advance = empty ? 0 : 10;
                font.charTable[c] = glyph;
            }
            font.lineHeight = 12;
            font.texelSize = new Vector2(1, 1);
            font.formatVersion = 1;
            font.material = Keep(new Material(Shader.FindBuiltin("Sprites-Default.shader")));
            return font;
        }

        protected sp2dTextMesh MakeTextMesh(sp2dBitmapFont font, string text, Transform parent = null)
        {
            GameObject holder = Make("Text", parent);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var mesh = holder.AddComponent<sp2dTextMesh>();
            mesh.SetFont(font);
            mesh.SetText(text);
            mesh.CommitAllPending();
            return mesh;
        }
    }
}

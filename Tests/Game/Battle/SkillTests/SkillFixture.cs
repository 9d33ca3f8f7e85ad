using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // Frames of kFrame seconds, a sprite collection of one-unit squares named as a test needs, and the
    // pointer and tweens cleared after each test.
    public class SkillFixture : BattleSceneFixture
    {
        protected const float kFrame = 0.05f;
        Material material;

        [TearDown]
        public void DropSkillState()
        {
            Lerpwork.Kill();
            Pointer.Up();
            if (material)
                Object.DestroyImmediate(material);
            material = null;
        }

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected static void Tap() { Pointer.Tap(kFrame); }

        protected sp2dSpriteCollectionData MakeCollection(params string[] spriteNames)
        {
            if (!material)
                material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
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
            made.collectionName = "Skills";
            made.definitions = definitions;
            made.materials = new Material[] { material };
            return made;
        }

        protected sp2dSprite MakeSprite(string name, Transform parent, sp2dSpriteCollectionData collection)
        {
            sp2dSprite sprite = Make(name, parent).AddComponent<sp2dSprite>();
            sprite.SetSpriteFromCollection(collection, 0);
            return sprite;
        }

        protected static string SpriteName(sp2dBaseSprite sprite) { return sprite.GetCurrentSpriteDef().name; }
    }
}

using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;
using Object = NorvoEngine.Object;

namespace NorvoTests
{
    // A sprite and a character's animation taking the current language's collection (a sprite by its own
    // name or a chosen one), and keeping their collection in a language without art.
    [TestFixture]
    public class LocalizedSpriteTests : SceneFixture
    {
        TestLanguages languages;
        Material material;
        sp2dSpriteCollectionData plain, english;

        [SetUp]
        public void Install()
        {
            languages = new TestLanguages("Menu");
            languages.Table("EN", "Menu", "a", "A").Table("DE", "Menu", "a", "B");
            languages.settings.defaultLanguage = "EN";
            languages.Install();
            material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            plain = MakeCollection("Plain", "sign", "arrow");
            english = MakeCollection("English", "arrow", "sign");
            languages.assets[LanguageSpriteCollections.PathFor(LanguageCode.EN)] = english.gameObject;
        }

        [TearDown]
        public void Restore()
        {
            TestLanguages.Restore();
            Object.DestroyImmediate(material);
        }

        sp2dSpriteCollectionData MakeCollection(string name, params string[] spriteNames)
        {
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
            var made = Make(name).AddComponent<sp2dSpriteCollectionData>();
            made.definitions = definitions;
            made.materials = new[] { material };
            return made;
        }

        LocalizedSprite MakeSign(string chosenName)
        {
            GameObject holder = Make("Sign");
            holder.SetActive(false);
            sp2dSprite sprite = holder.AddComponent<sp2dSprite>();
            sprite.collection = plain;
            LocalizedSprite localized = holder.AddComponent<LocalizedSprite>();
            localized.useSpriteName = chosenName != null;
            localized.spriteName = chosenName ?? "";
            holder.SetActive(true);
            return localized;
        }

        [TestCase(null, "sign")]
        [TestCase("arrow", "arrow")]
        public void TheSpriteTakesTheLanguagesCollection(string chosenName, string shown)
        {
            LocalizedSprite sign = MakeSign(chosenName);
            Frames.Run(1);
            sp2dSprite sprite = sign.GetComponent<sp2dSprite>();
            Assert.AreSame(english, sprite.collection);
            Assert.AreEqual(shown, sprite.GetCurrentSpriteDef().name);
        }

        [Test]
        public void ALanguageWithoutArtLogsAndKeepsTheCollection()
        {
            Language.SwitchLanguage(LanguageCode.DE);
            Assert.IsNull(LanguageSpriteCollections.PathFor(LanguageCode.DE));
            LocalizedSprite sign = MakeSign(null);
            LogCapture.Start();
            Frames.Run(1);
            StringAssert.Contains("no sprite collection for DE", LogCapture.Stop());
            Assert.AreSame(plain, sign.GetComponent<sp2dSprite>().collection);
        }

        // The character's animation starts with the plain collection; English has art, German none.
        [TestCase(LanguageCode.EN, "English")]
        [TestCase(LanguageCode.DE, "Plain")]
        public void ACharactersAnimationTakesTheLanguagesCollection(LanguageCode language, string expected)
        {
            Language.SwitchLanguage(language);
            GameObject holder = Make("Character");
            holder.SetActive(false);
            CharacterAnimation animation = holder.AddComponent<CharacterAnimation>();
            animation.spriteCollection = plain;
            holder.AddComponent<LocalizedCharacterSprites>();
            holder.SetActive(true);
            Frames.Run(1);
            Assert.AreEqual(expected, animation.spriteCollection.name);
        }
    }
}

using System;
using System.Collections;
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
    // A fresh installation (save folder, progress, inventory), the audio manager, English texts and a
    // font of glyphs 10 units wide with line height 12. MakePlayer builds a conversation player whose
    // prefabs have no clips, so nothing waits for an animation unless a test gives one.
    public class ConversationFixture : SceneFixture
    {
        protected const float kFrame = 0.01f;
        protected TestLanguages languages;
        protected SoundManager sound;
        protected sp2dBitmapFont font;
        protected sp2dSpriteCollectionData collection;
        string folder;
        readonly List<Object> assets = new List<Object>();

        [SetUp]
        public void StartConversationScene()
        {
            folder = Path.Combine(Path.GetTempPath(), "ConversationTests-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            PlayerPrefs.DeleteAll();
            SaveUtility.ResetForTests(folder);
            GameProgress.ResetForTests();
            InventoryState.ResetDefaultForTests();
            languages = new TestLanguages(ConversationPlayer.kTextTable);
            languages.Table("EN", ConversationPlayer.kTextTable, "greeting", "Hello there", "answer_yes", "Yes");
            languages.Table("AR", ConversationPlayer.kTextTable, "greeting", "\u0645\u0631\u062d\u0628\u0627");
            languages.Install();
            ConversationPlayer.ResetForTests();
            Time.timeScale = 1f;
            sound = Make("Sound Manager").AddComponent<SoundManager>();
            font = MakeFont();
            collection = MakeCollection("balloon_warm", "balloon_pink", "balloon_coral", "balloon_lilac",
                                        "balloon_white", "balloon_violet", "portrait_a", "portrait_b", "extra");
        }

        [TearDown]
        public void EndConversationScene()
        {
            Pointer.Up();
            Lerpwork.Kill();
            ConversationPlayer.ResetForTests();
            TestLanguages.Restore();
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

        protected static void TapScreen() { Pointer.Tap(kFrame); }

        static sp2dFontChar Glyph(float advance)
        {
            var glyph = new sp2dFontChar();
            glyph.corner0 = new Vector3(0, 10, 0);
            glyph.corner1 = new Vector3(advance, 0, 0);
            glyph.texCoord1 = new Vector3(1, 0, 0);
            glyph.texCoord0 = new Vector3(0, 1, 0);
            glyph.advance = advance;
            return glyph;
        }

        sp2dBitmapFont MakeFont()
        {
            var made = Make("Font").AddComponent<sp2dBitmapFont>();
            made.charTable = new sp2dFontChar[128];
            for (int c = 0; c < made.charTable.Length; ++c)
                made.charTable[c] = Glyph(10);
            made.charTable['\n'] = Glyph(0);
            made.lineHeight = 12;
            made.texelSize = new Vector2(1, 1);
            made.formatVersion = 1;
            made.material = Keep(new Material(Shader.FindBuiltin("Sprites-Default.shader")));
            return made;
        }

        // One-texel quads with these names.
        protected sp2dSpriteCollectionData MakeCollection(params string[] spriteNames)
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
            made.collectionName = "Conversation";
            made.definitions = definitions;
            made.materials = new Material[] { material };
            return made;
        }

        protected T MakeSprite<T>(string name, Transform parent) where T : sp2dBaseSprite
        {
            GameObject holder = Make(name, parent);
            holder.SetActive(false);
            T sprite = holder.AddComponent<T>();
            sprite.collection = collection;
            holder.SetActive(true);
            return sprite;
        }

        protected sp2dTextMesh MakeText(string name, Transform parent)
        {
            GameObject holder = Make(name, parent);
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            var text = holder.AddComponent<sp2dTextMesh>();
            text.SetFont(font);
            return text;
        }

        // A balloon with both styles, a tail and two accents; active, so it starts at the next frame.
        protected SpeechBalloon MakeBalloon(string name = "Balloon", Transform parent = null)
        {
            GameObject root = Make(name, parent);
            SpeechBalloon balloon = root.AddComponent<SpeechBalloon>();
            balloon.balloonA = MakeSprite<sp2dNineSliceSprite>("Balloon A", root.transform);
            balloon.balloonA.transform.localPosition = new Vector3(-20, 0, 0);
            balloon.balloonB = MakeSprite<sp2dNineSliceSprite>("Balloon B", root.transform);
            balloon.textA = MakeText("Text A", root.transform);
            balloon.textB = MakeText("Text B", root.transform);
            balloon.tail = Make("Tail", root.transform).transform;
            balloon.accent1 = MakeSprite<sp2dSprite>("Accent 1", root.transform);
            balloon.accent2 = MakeSprite<sp2dSprite>("Accent 2", root.transform);
            return balloon;
        }

        protected ConversationPortrait MakePortrait(string name, Transform parent)
        {
            GameObject root = Make(name, parent);
            ConversationPortrait portrait = root.AddComponent<ConversationPortrait>();
            portrait.mainSprite = MakeSprite<sp2dSprite>("Main", root.transform);
            portrait.secondSprite = MakeSprite<sp2dSprite>("Second", root.transform);
            portrait.thirdSprite = MakeSprite<sp2dSprite>("Third", root.transform);
            return portrait;
        }

        protected ChoiceLabel MakeAnswerPrefab(Transform parent)
        {
            GameObject root = Make("Answer", parent);
            ChoiceLabel label = root.AddComponent<ChoiceLabel>();
            label.text = MakeText("Answer Text", root.transform);
            label.text.SetWrapWidth(400);
            label.item = root.AddComponent<sp2dUIItem>();
            return label;
        }

        // An inactive player object with its two prefabs (also inactive, under a holder of the test).
        protected ConversationPlayer MakePlayerObject(string name = ConversationPlayer.kPrefabName)
        {
            GameObject prefabs = Make("Prefabs");
            prefabs.SetActive(false);
            GameObject root = Make(name);
            root.SetActive(false);
            ConversationPlayer player = root.AddComponent<ConversationPlayer>();
            player.container = Make("Container", root.transform).transform;
            player.leftPortrait = MakePortrait("Left", root.transform);
            player.rightPortrait = MakePortrait("Right", root.transform);
            player.stage = Make("Stage", root.transform).AddComponent<Animation>();
            player.choicePanel = Make("Choice Panel", root.transform).AddComponent<Animation>();
            player.resultPanel = Make("Result Panel", root.transform).AddComponent<Animation>();
            player.balloonPrefab = MakeBalloon("Balloon Prefab", prefabs.transform);
            player.answerPrefab = MakeAnswerPrefab(prefabs.transform);
            player.leftBalloonPosition = new Vector3(-50, 0, 0);
            player.rightBalloonPosition = new Vector3(50, 0, 0);
            return player;
        }

        protected ConversationPlayer MakePlayer()
        {
            ConversationPlayer player = MakePlayerObject();
            player.gameObject.SetActive(true);
            return player;
        }

        // A clip of this many seconds (it moves nothing that matters).
        protected static void AddClip(Animation animation, string name, float seconds)
        {
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.z", AnimationCurve.Linear(0f, 0f, seconds, 0f));
            animation.AddClip(clip, name);
        }

        protected static ConversationLine Speech(string id, string text, int side = 0, int speaker = 0)
        {
            return new ConversationLine { id = id, text = text, side = side, speaker = speaker, mainSprite = "portrait_a" };
        }

        protected static ConversationLine Choice(string id, params ConversationAnswer[] answers)
        {
            return new ConversationLine { id = id, kind = ConversationLine.kChoice,
                                          answers = new List<ConversationAnswer>(answers) };
        }

        protected static ConversationAnswer Answer(string text, string id = "", bool end = false)
        {
            return new ConversationAnswer { text = text, id = id, end = end };
        }

        protected static Conversation Lines(params ConversationLine[] lines)
        {
            return new Conversation { lines = new List<ConversationLine>(lines) };
        }

        // The run as a routine of the player; done is set when it ends.
        protected class Running
        {
            public bool done;
        }

        protected Running Start(MonoBehaviour host, IEnumerator routine)
        {
            var running = new Running();
            host.StartCoroutine(Track(host, routine, running));
            return running;
        }

        static IEnumerator Track(MonoBehaviour host, IEnumerator routine, Running running)
        {
            yield return host.StartCoroutine(routine);
            running.done = true;
        }

        // A press released over the item: a click.
        protected static void Click(sp2dUIItem item)
        {
            item.Press(new sp2dUITouch());
            item.Release();
        }
    }
}

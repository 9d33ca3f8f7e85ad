using ArabicSupport;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class TextAndColliderTests : SceneFixture
    {
        const string kArabic = "\u0633\u0644\u0627\u0645 \u0661\u0662";

        // Each text component on an object with its renderer, the text set before its start-up.
        T MakeFixer<T>(bool guiText, bool withRenderer) where T : MonoBehaviour
        {
            GameObject holder = Make(typeof(T).Name);
            holder.SetActive(false);
            if (withRenderer)
            {
                if (guiText)
                    holder.AddComponent<GUIText>();
                else
                    holder.AddComponent<TextMesh>();
            }
            T fixer = holder.AddComponent<T>();
            typeof(T).GetField("text").SetValue(fixer, kArabic);
            return fixer;
        }

        static string Shown(Component fixer, bool guiText)
        {
            return guiText ? fixer.GetComponent<GUIText>().text : fixer.GetComponent<TextMesh>().text;
        }

        static void Restart(Component fixer)
        {
            fixer.gameObject.SetActive(true);
            Frames.Run(1, 0.05f);
        }

        void CheckShapedOnceAtStart<T>(bool guiText) where T : MonoBehaviour
        {
            T fixer = MakeFixer<T>(guiText, true);
            Restart(fixer);
            Assert.AreEqual(ArabicShaper.Shape(kArabic, true, true), Shown(fixer, guiText), typeof(T).Name);
            typeof(T).GetField("text").SetValue(fixer, "changed");
            Frames.Run(2, 0.05f);
            Assert.AreEqual(ArabicShaper.Shape(kArabic, true, true), Shown(fixer, guiText), "shaped at start-up only");

            Restart(MakeFixer<T>(guiText, false));
        }

        [Test]
        public void EachFixerShapesItsTextOnceAtStartUp()
        {
            CheckShapedOnceAtStart<ArabicTextMeshFixer>(false);
            CheckShapedOnceAtStart<ArabicGUITextFixer>(true);
            CheckShapedOnceAtStart<NorvoScriptTextMeshFixer>(false);
            CheckShapedOnceAtStart<NorvoScriptGUITextFixer>(true);
        }

        [Test]
        public void ThePreviewShowsTheRawAndTheShapedText()
        {
            ArabicGUITextPreview preview = MakeFixer<ArabicGUITextPreview>(true, true);
            Restart(preview);
            Assert.AreEqual(ArabicGUITextPreview.kPrefix + kArabic + ArabicGUITextPreview.kSeparator +
                                ArabicShaper.Shape(kArabic, false, false),
                            Shown(preview, true));
        }

        // A character at (1, 1, 2) with an arm and a leg; the follower tracks the arm 0.5 to its right.
        ColliderPartFollower MakeFollower(out GameObject character, out Transform arm)
        {
            character = Make("Character");
            character.SetActive(false);
            character.transform.position = new Vector3(1, 1, 2);
            Transform parts = Make("Parts", character.transform).transform;
            arm = Make("Arm", parts).transform;
            arm.gameObject.AddComponent<PlainCharacterLayer>();
            Make("Leg", parts).AddComponent<PlainCharacterLayer>();
            var controller = character.AddComponent<PartsAnimationController>();
            controller.partsRoot = parts;
            ColliderPartFollower follower = character.AddComponent<ColliderPartFollower>();
            follower.partName = "Arm";
            follower.offset = new Vector3(0.5f, 0, 0);
            return follower;
        }

        [Test]
        public void TheColliderFollowsItsPartAndKeepsItWhenNoneMatches()
        {
            GameObject character;
            Transform arm;
            ColliderPartFollower follower = MakeFollower(out character, out arm);
            BoxCollider box = character.AddComponent<BoxCollider>();
            character.SetActive(true);
            Frames.Run(1, 0.05f);
            Assert.AreSame(arm, follower.target);
            Assert.AreSame(box, follower.boxCollider);

            arm.position = new Vector3(3, 4, 0);
            Frames.Run(1, 0.05f);
            Assert.AreEqual(new Vector3(2.5f, 3, -2), box.center, "controller space plus offset, mirrored depth");

            follower.partName = "Tail";
            follower.FindTarget();
            Assert.AreSame(arm, follower.target);
        }

        // A 2D circle or box takes the part's place as its centre; a 2D polygon's own object moves there.
        [TestCase("circle")]
        [TestCase("box")]
        [TestCase("polygon")]
        public void A2DColliderFollowsItsPart(string kind)
        {
            GameObject character;
            Transform arm;
            ColliderPartFollower follower = MakeFollower(out character, out arm);
            GameObject polygonObject = Make("Outline", character.transform);
            if (kind == "circle")
                follower.otherCollider = character.AddComponent<CircleCollider2D>();
            else if (kind == "box")
                follower.otherCollider = character.AddComponent<BoxCollider2D>();
            else
                follower.otherCollider = polygonObject.AddComponent<PolygonCollider2D>();
            character.SetActive(true);
            arm.position = new Vector3(3, 4, 0);
            Frames.Run(1, 0.05f);
            Vector2 expected = new Vector2(2.5f, 3);
            if (kind == "circle")
                Assert.AreEqual(expected, ((CircleCollider2D)follower.otherCollider).center);
            else if (kind == "box")
                Assert.AreEqual(expected, ((BoxCollider2D)follower.otherCollider).center);
            else
                Assert.AreEqual(new Vector3(2.5f, 3, -2), polygonObject.transform.localPosition);
            if (kind != "polygon")
                Assert.AreEqual(Vector3.zero, polygonObject.transform.localPosition, "only a polygon's object moves");
        }
    }
}

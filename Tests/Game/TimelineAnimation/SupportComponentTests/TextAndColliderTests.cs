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

        [Test]
        public void TheColliderFollowsItsPartAndKeepsItWhenNoneMatches()
        {
            GameObject character = Make("Character");
            character.SetActive(false);
            character.transform.position = new Vector3(1, 1, 2);
            Transform parts = Make("Parts", character.transform).transform;
            Transform arm = Make("Arm", parts).transform;
            arm.gameObject.AddComponent<PlainCharacterLayer>();
            Make("Leg", parts).AddComponent<PlainCharacterLayer>();
            var controller = character.AddComponent<PartsAnimationController>();
            controller.partsRoot = parts;
            BoxCollider box = character.AddComponent<BoxCollider>();
            ColliderPartFollower follower = character.AddComponent<ColliderPartFollower>();
            follower.partName = "Arm";
            follower.offset = new Vector3(0.5f, 0, 0);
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
    }
}

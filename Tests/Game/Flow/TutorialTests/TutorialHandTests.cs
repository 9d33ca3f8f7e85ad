using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class TutorialHandTests : TutorialFixture
    {
        TutorialHand hand;

        [SetUp]
        public void MakeHand()
        {
            GameObject root = Make("Hand");
            root.SetActive(false);
            hand = root.AddComponent<TutorialHand>();
            hand.layerSetter = root.AddComponent<SortingLayerSetter>();
            hand.hand = MakeSprite("Palm", root.transform);
            hand.finger = MakeSprite("Finger", root.transform);
            hand.shadow = MakeSprite("Shadow", root.transform);
            GameObject glow = Make("Glow", root.transform);
            glow.AddComponent<MeshFilter>();
            hand.glow = (Renderer)glow.AddComponent("MeshRenderer");
            hand.glow.sharedMaterial = Keep(new Material(Shader.FindBuiltin("Sprites-Default.shader")));
            root.SetActive(true);
            Frames.Run(1, kFrame);
        }

        [Test]
        public void ASettingThatDoesNotChangeReappliesNothing()
        {
            hand.Direction = TutorialHandDirection.Mirrored;
            Assert.AreEqual(new Vector3(-1, 1, 1), hand.transform.localScale);
            hand.transform.localScale = new Vector3(2, 2, 2);
            hand.Direction = TutorialHandDirection.Mirrored;
            hand.HandType = hand.HandType;
            Assert.AreEqual(new Vector3(2, 2, 2), hand.transform.localScale, "no refresh for an unchanged value");

            hand.layerSetter.sortingLayerName = "Elsewhere";
            hand.SortingLayerName = hand.SortingLayerName;
            Assert.AreEqual("Elsewhere", hand.layerSetter.sortingLayerName);
            hand.SortingLayerName = "Front";
            Assert.AreEqual("Front", hand.layerSetter.sortingLayerName);
        }

        // Scale x and the turn about z after a change from the mirrored pose.
        [TestCase(TutorialHandDirection.Authored, 1f, 0f)]
        [TestCase(TutorialHandDirection.TurnedRight, 1f, 270f)]
        [TestCase(TutorialHandDirection.TurnedLeft, 1f, 90f)]
        public void EachDirectionStartsFromTheResetPose(TutorialHandDirection direction, float scaleX, float turn)
        {
            hand.Direction = TutorialHandDirection.Mirrored;
            hand.Direction = direction;
            Assert.AreEqual(new Vector3(scaleX, 1, 1), hand.transform.localScale);
            Assert.AreEqual(turn, hand.transform.localEulerAngles.z, 0.01f);
        }

        // Glow shown per gesture kind.
        [TestCase(TutorialHandType.Tap, true)]
        [TestCase(TutorialHandType.Hold, false)]
        [TestCase(TutorialHandType.Swipe, true)]
        public void TheGestureDecidesTheGlow(TutorialHandType type, bool glow)
        {
            hand.glow.enabled = !glow;
            hand.HandType = type;
            Assert.AreEqual(glow, hand.glow.enabled);
        }

        [Test]
        public void ASecondFadeOutStartsNoSecondFadeAndTheFadedHandComesBackOpaque()
        {
            hand.FadeOut(0.5f);
            hand.FadeOut(0.5f);
            Assert.IsTrue(hand.IsFading());
            Assert.AreEqual(1, Lerpwork.GetAllTweens().Count, "one sequence");
            Assert.AreEqual(1, Lerpwork.GetTweenersByTarget(hand.hand, true).Count);
            Wait(0.25f);
            Assert.AreEqual(0.5f, hand.hand.color.a, 0.11f);
            Wait(0.4f);
            Assert.IsFalse(hand.gameObject.activeSelf, "without a pool the faded hand only hides");
            Assert.AreEqual(0f, hand.finger.color.a, 1e-4f);

            hand.FadeOut(0.5f);
            Assert.IsFalse(hand.IsFading(), "an inactive hand does not fade");
            hand.gameObject.SetActive(true);
            foreach (sp2dBaseSprite sprite in new sp2dBaseSprite[] { hand.hand, hand.finger, hand.shadow })
                Assert.AreEqual(Color.white, sprite.GetColor());
        }

        // A lesson's pointer is an overlay effect on the hand: the presenter's kind, variant and layer are
        // the hand's gesture, turn and layer, and its fade is the hand's.
        [Test]
        public void AnOverlayEffectOnTheHandDrivesItAndFadesWithIt()
        {
            OverlayEffect effect = hand.gameObject.AddComponent<OverlayEffect>();
            effect.hand = hand;
            effect.SetSortingLayer("Pointer");
            effect.SetKind(1);
            effect.SetVariant(1);
            Assert.AreEqual(TutorialHandType.Hold, hand.HandType);
            Assert.IsFalse(hand.glow.enabled);
            Assert.AreEqual(new Vector3(-1, 1, 1), hand.transform.localScale, "variant 1 mirrors the hand");
            Assert.AreEqual("Pointer", hand.layerSetter.sortingLayerName);

            effect.FadeOut(0.5f);
            Assert.IsTrue(hand.IsFading(), "the effect's fade is the hand's");
            Assert.AreEqual(1, Lerpwork.GetTweenersByTarget(hand.shadow, true).Count);
            Wait(0.7f);
            Assert.IsFalse(hand.gameObject.activeSelf);
        }
    }
}

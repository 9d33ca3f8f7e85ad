using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using T = NorvoTests.TimelineText;

namespace NorvoTests
{
    [TestFixture]
    public class CharacterTests : CharacterFixture
    {
        static string Scaled(float scale, float rotation = 0)
        {
            return "<keyframe frame=\"0\"><source>" + T.Vector("anchorPoint", 8, 4, 0) + T.Vector("position", 40, 20, 0) +
                   T.Vector("scale", scale, scale, 100) + T.Value("rotation", rotation) + T.Value("opacity", 100) +
                   "</source></keyframe>";
        }

        static string XScaled(float x, float y)
        {
            return "<keyframe frame=\"0\"><source>" + T.Vector("position", 0, 0, 0) + T.Vector("scale", x, y, 100) +
                   T.Value("rotation", 0) + T.Value("opacity", 100) + "</source></keyframe>";
        }

        [Test]
        public void TimelineCoordinatesAreDividedDownToTheSprites()
        {
            CharacterAnimation character = MakeCharacter<CharacterAnimation>(
                T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0, 400, 200)), "", 1024, 768));
            Assert.AreEqual(256f, character.Width);
            Assert.AreEqual(192f, character.Height);
            CharacterLayer layer = Layer(character, "red");
            Assert.IsTrue(layer.spriteValid);
            AreNear(new Vector3(100, -50, 0), layer.transform.localPosition, "layer");
            Assert.AreEqual(Vector3.one, layer.transform.localScale, "the sprite takes the scale");
        }

        [Test]
        public void TheAnchorIsDividedAndPremultipliedByTheKeyframeScale()
        {
            string keyframe = "<keyframe frame=\"0\"><source>" + T.Vector("anchorPoint", 40, 80, 0) +
                              T.Vector("scale", 200, 100, 100) + T.Value("opacity", 100) + "</source></keyframe>";
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", keyframe)));
            CompKeyframe read = Layer(character, "red").layerData.keyframes[0];
            AreNear(new Vector3(20, 20, 0), read.anchorPoint, "anchor");
        }

        [TestCase(-100, 100, -1, 1, -30, TestName = "AMirroredParentNegatesXAndTheRotation")]
        [TestCase(-100, -100, -1, -1, -30, TestName = "AParentMirroredTwiceNegatesTheRotationOnce")]
        [TestCase(200, 300, 2, 3, 30, TestName = "AParentScaleMultipliesTheChild")]
        public void ParentScalesAreBakedIntoChildKeyframes(float parentX, float parentY, float expectX, float expectY,
                                                          float rotation)
        {
            CharacterAnimation character = MakeCharacter<CharacterAnimation>(
                T.Document(0.04f, 1, T.Footage(1, "red", XScaled(parentX, parentY)) +
                                         T.Footage(2, "green", Scaled(100, 30), "1")));
            CompKeyframe child = Layer(character, "green").layerData.keyframes[0];
            Assert.AreEqual(expectX, child.scale.x, 1e-5f);
            Assert.AreEqual(expectY, child.scale.y, 1e-5f);
            Assert.AreEqual(10 * expectX, child.position.x, 1e-4f, "position x, divided by 4 first");
            Assert.AreEqual(-5 * expectY, child.position.y, 1e-4f);
            Assert.AreEqual(2 * expectX, child.anchorPoint.x, 1e-4f);
            Assert.AreEqual(rotation, child.rotation, 1e-4f);
        }

        [Test]
        public void ScalesAccumulateDownTheHierarchy()
        {
            CharacterAnimation character = MakeCharacter<CharacterAnimation>(T.Document(
                0.04f, 2,
                T.Footage(1, "red", XScaled(200, 200) + XScaled(200, 200)) +
                    T.Footage(2, "green", XScaled(300, 300) + XScaled(300, 300), "1") +
                    T.Footage(3, "blue", XScaled(400, 400) + XScaled(400, 400), "2")));
            List<CompKeyframe> grandchild = Layer(character, "blue").layerData.keyframes;
            Assert.AreEqual(24f, grandchild[0].scale.x, 1e-4f, "4 times 6 from its ancestors");
            Assert.AreEqual(24f, grandchild[1].scale.x, 1e-4f, "once per frame");
        }

        [Test]
        public void FullAppliesAlternateTheSpriteScaleNudge()
        {
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0))));
            CharacterLayer layer = Layer(character, "red");
            var zs = new List<float>();
            for (int i = 0; i < 4; ++i)
            {
                layer.ApplyFrame(0);
                Vector3 scale = layer.GetSprite().GetScale();
                Assert.AreEqual(1f, scale.x);
                zs.Add(scale.z);
            }
            CollectionAssert.AreEqual(new[] { 2f, 1.5f, 2f, 1.5f }, zs);
        }

        [Test]
        public void APlainLayerGivesTheSameScaleTwice()
        {
            FlattenedCharacterAnimation character =
                MakeCharacter<FlattenedCharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0))));
            var layer = (PlainCharacterLayer)Layer(character, "red");
            int rebuilds = 0;
            layer.GetSprite().Changed += sprite => ++rebuilds;
            layer.ApplyFrame(0);
            layer.ApplyFrame(0);
            Assert.AreEqual(0, rebuilds, "the scale did not change");
            Assert.AreEqual(Vector3.one, layer.GetSprite().GetScale());
        }

        [Test]
        public void TheContentDepthFollowsOffsetAndSign()
        {
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(3, "red", T.Keyframe(0))));
            character.depthOffset = 0.5f;
            character.SetDepthSign(-1);
            Assert.AreEqual(-3.5f, Layer(character, "red").content.localPosition.z, 1e-6f);
        }

        [Test]
        public void AFacingFlipCountsOnce()
        {
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0))));
            character.SetFacingFlipped(true);
            character.SetFacingFlipped(true);
            Assert.AreEqual(180f, character.transform.localEulerAngles.y, 1e-3f);
            Assert.AreEqual(-1f, character.GetDepthSign());
            Assert.AreEqual(-1f, Layer(character, "red").content.localPosition.z, 1e-6f);
            character.SetFacingFlipped(false);
            Assert.AreEqual(0f, character.transform.localEulerAngles.y, 1e-3f);
            Assert.AreEqual(1f, character.GetDepthSign());
        }

        [Test]
        public void AFlattenedAnimationHasNoPivotsAndAFlatHierarchy()
        {
            FlattenedCharacterAnimation character = MakeCharacter<FlattenedCharacterAnimation>(
                T.Document(0.04f, 3, T.Footage(1, "red", T.Keyframe(0, 40) + T.Keyframe(1, 80) + T.Keyframe(2, 80)) +
                                         T.Footage(2, "green", T.Keyframe(0, 8) + T.Keyframe(1, 8) + T.Keyframe(2, 8),
                                                   "1")));
            foreach (TimelineLayer layer in character.LayerObjects)
            {
                Assert.IsFalse(layer.pivot, layer.name + " pivot");
                Assert.AreSame(character.LayerContainer.transform, layer.transform.parent);
            }
            CharacterLayer child = Layer(character, "green");
            AreNear(new Vector3(12, 0, 0), child.transform.localPosition, "frame 0: parent 10 plus own 2");
            Assert.AreEqual(2, child.layerData.keyframes.Count, "compacted: frames 1 and 2 are the same");
            character.GotoFrame(1);
            AreNear(new Vector3(22, 0, 0), child.transform.localPosition, "frame 1");
        }

        [Test]
        public void ASpriteCollectionSwitchKeepsTheSpriteNames()
        {
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0))));
            var other = MakeCollection("Other", "blue", "red");
            character.SetSpriteCollection(other);
            Assert.AreSame(other, Layer(character, "red").GetSprite().collection);
            Assert.AreEqual(1, Layer(character, "red").GetSprite().spriteId);
        }

        [Test]
        public void SortingReachesTheLayerRenderersOnlyOnAChange()
        {
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0))));
            Renderer drawn = Layer(character, "red").GetSprite().GetCachedRenderer();
            character.SetSortingOrder(7);
            Assert.AreEqual(7, drawn.sortingOrder);
            drawn.sortingOrder = 3;
            character.SetSortingOrder(7);
            Assert.AreEqual(3, drawn.sortingOrder, "unchanged order: the layers are not touched");
        }

        [Test]
        public void ATintWithoutAlphaRestoresTheSharedMaterial()
        {
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0))));
            Renderer drawn = Layer(character, "red").GetSprite().GetCachedRenderer();
            Material shared = drawn.sharedMaterial;
            character.SetTint(new Color(1, 0, 0, 1));
            Assert.AreSame(character.tintMaterial, drawn.sharedMaterial);
            Assert.AreSame(shared, character.sharedMaterial);
            character.SetTint(new Color(1, 0, 0, 0));
            Assert.AreSame(shared, drawn.sharedMaterial);
        }

        [Test]
        public void ATintOrLayerNameAlreadySetTouchesNoLayer()
        {
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0))));
            Renderer drawn = Layer(character, "red").GetSprite().GetCachedRenderer();
            character.SetTint(new Color(0, 0, 1, 1));
            drawn.sharedMaterial = character.sharedMaterial;
            character.SetTint(new Color(0, 0, 1, 1));
            Assert.AreSame(character.sharedMaterial, drawn.sharedMaterial, "the same tint again does nothing");
            character.SetSortingLayerName("Default");
            drawn.sortingLayerName = "";
            character.SetSortingLayerName("Default");
            Assert.AreEqual("", drawn.sortingLayerName);
        }

        [Test]
        public void APlainLayerSetsAMaterialOnAnInactiveContentAndLeavesItInactive()
        {
            FlattenedCharacterAnimation character =
                MakeCharacter<FlattenedCharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "red", T.Keyframe(0))));
            CharacterLayer layer = Layer(character, "red");
            layer.content.gameObject.SetActive(false);
            var material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            try
            {
                layer.SetMaterial(material);
                Assert.IsFalse(layer.content.gameObject.activeSelf);
                Assert.AreSame(material, layer.content.GetComponent<Renderer>().sharedMaterial);
            }
            finally
            {
                Object.DestroyImmediate(material);
            }
        }

        [Test]
        public void AMissingSpriteLeavesTheLayerMovingWithoutSpriteSteps()
        {
            CharacterAnimation character =
                MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, T.Footage(1, "nothing", T.Keyframe(0, 400)),
                                                             "", 1024, 768).Replace("red.png", "gold.png"));
            CharacterLayer layer = Layer(character, "nothing");
            Assert.IsFalse(layer.spriteValid);
            AreNear(new Vector3(100, 0, 0), layer.transform.localPosition, "still placed");
        }
    }
}

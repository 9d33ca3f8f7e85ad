using NUnit.Framework;
using NorvoEngine;
using TimelineAnimation;
using T = NorvoTests.TimelineText;

namespace NorvoTests
{
    [TestFixture]
    public class ReaderTests
    {
        static CompLayer FirstLayer(string layers, float frameDuration = 0.04f, int frameCount = 6)
        {
            return CompTimelineReader.LoadDocument(T.Document(frameDuration, frameCount, layers)).mainComposition.layers[0];
        }

        [Test]
        public void TheDocumentCarriesItsSettingsCompositionsAndLayers()
        {
            string nested = T.Composition(7, 3, 10, 20, T.Footage(1, "Inner", T.Moving(3)));
            CompTimelineDocument document = CompTimelineReader.LoadDocument(
                T.Document(0.05f, 6, T.Footage(1, "A", T.Moving(6)) + T.Group(2, "G", 7, T.Moving(6), "1"), nested));
            Assert.AreEqual(0.05f, document.frameDuration);
            Assert.AreEqual(6, document.frameCount);
            Assert.AreEqual(256f, document.mainComposition.width);
            Assert.AreEqual(0.05f, document.compositions[0].frameDuration, "compositions take the document's");
            CompLayer footage = document.mainComposition.GetLayer(1);
            Assert.AreEqual("A", footage.name);
            Assert.AreEqual(CompLayerKind.Footage, footage.kind);
            Assert.AreEqual("red", footage.GetResourceName());
            Assert.AreEqual(64, footage.width);
            CompLayer group = document.mainComposition.GetLayer(2);
            Assert.AreEqual(CompLayerKind.Composition, group.kind);
            Assert.AreEqual(7, group.compositionId);
            Assert.AreEqual(1, group.parentIndex);
            Assert.AreSame(document.compositions[0], document.GetComposition(7));
            Assert.IsNull(document.GetComposition(1), "the main composition is not searched");
        }

        [Test]
        public void PositionsAreNegatedInYAndScalesAreFactors()
        {
            CompKeyframe keyframe = FirstLayer(T.Footage(1, "A", T.Keyframe(0, 40, 50, 200, 30, 80, 10, 20))).keyframes[0];
            Assert.AreEqual(new Vector3(40, 50, 0), keyframe.sourcePosition);
            Assert.AreEqual(new Vector3(40, -50, 0), keyframe.position);
            Assert.AreEqual(2f, keyframe.scale.x, 1e-6f);
            Assert.AreEqual(1f, keyframe.scale.z, 1e-6f);
            Assert.AreEqual(30f, keyframe.rotation);
            Assert.AreEqual(80f, keyframe.opacity);
            Assert.AreEqual(new Vector3(10, 20, 0), keyframe.anchorPoint);
            Assert.IsTrue(keyframe.visible);
        }

        [Test]
        public void AKeyframeWithOnlyPositionAndRotationIsInvisible()
        {
            string keyframe = "<keyframe frame=\"0\"><source>" + T.Vector("position", 1, 2, 3) + T.Value("rotation", 5) +
                              "</source></keyframe>";
            CompKeyframe read = FirstLayer(T.Footage(1, "A", keyframe)).keyframes[0];
            Assert.IsFalse(read.visible);
            Assert.AreEqual(Vector3.zero, read.scale);
        }

        [Test]
        public void UnknownPropertiesAreIgnoredAndALaterPropertyWins()
        {
            string keyframe = "<keyframe frame=\"0\"><source>" + T.Vector("scale", 100, 100, 100) +
                              T.Vector("skew", 9, 9, 9) + T.Vector("Scale", 1, 1, 1) + T.Vector("scale", 50, 20, 100) +
                              T.Value("opacity", 10) + "</source></keyframe>";
            CompKeyframe read = FirstLayer(T.Footage(1, "A", keyframe)).keyframes[0];
            Assert.AreEqual(0.5f, read.scale.x, 1e-6f);
            Assert.AreEqual(0.2f, read.scale.y, 1e-6f);
        }

        [TestCase(0.02f, 0, TestName = "InPointHalfFrameRoundsDownToEven")]
        [TestCase(0.06f, 2, TestName = "InPointOneAndAHalfRoundsUpToEven")]
        [TestCase(0.1f, 2, TestName = "InPointTwoAndAHalfRoundsDownToEven")]
        public void InPointsRoundHalfToEven(float inPoint, int frame)
        {
            Assert.AreEqual(frame, FirstLayer(T.Footage(1, "A", T.Moving(1), inPoint: inPoint)).inFrame);
        }

        [TestCase(0.2f, 6, TestName = "AnOutPointOneFrameShortEndsAtTheCount")]
        [TestCase(0.16f, 4, TestName = "AnEarlierOutPointStays")]
        public void OutPoints(float outPoint, int frame)
        {
            Assert.AreEqual(frame, FirstLayer(T.Footage(1, "A", T.Moving(1), outPoint: outPoint)).outFrame);
        }

        [Test]
        public void TheFirstKeyframeKeepsEveryFlagEvenWhenAllIsZero()
        {
            string zero = "<keyframe frame=\"0\"><source></source></keyframe>";
            CompLayer layer = FirstLayer(T.Footage(1, "A", zero + zero));
            CompKeyframe first = layer.keyframes[0];
            Assert.IsTrue(first.scaleChanged && first.anchorChanged && first.rotationChanged && first.opacityChanged &&
                          first.positionChanged && first.visibilityChanged);
            Assert.IsFalse(first.unchanged);
            Assert.IsTrue(layer.keyframes[1].unchanged);
        }

        [Test]
        public void ChangeFlagsNameWhatDiffersFromThePreviousKeyframe()
        {
            CompLayer layer = FirstLayer(T.Footage(1, "A", T.Keyframe(0, 5) + T.Keyframe(1, 5, rotation: 0.00005f) +
                                                               T.Keyframe(2, 5, rotation: 1, opacity: 0)));
            Assert.IsTrue(layer.keyframes[1].unchanged, "below the tolerance");
            CompKeyframe third = layer.keyframes[2];
            Assert.IsTrue(third.rotationChanged && third.opacityChanged && third.visibilityChanged);
            Assert.IsFalse(third.positionChanged || third.scaleChanged || third.anchorChanged);
        }

        [Test]
        public void CompactionKeepsChangePointsAndAnEntryPerFrame()
        {
            string a = T.Keyframe(0, 1), b = T.Keyframe(0, 2), c = T.Keyframe(0, 3);
            CompLayer layer = FirstLayer(T.Footage(1, "A", a + a + b + b + b + c));
            CompKeyframe kept = layer.keyframes[2];
            layer.DropUnchangedKeyframes();
            Assert.AreEqual(3, layer.keyframes.Count);
            CollectionAssert.AreEqual(new[] { 0, 0, 1, 1, 1, 2 }, layer.frameTable);
            Assert.AreSame(kept, layer.GetKeyframeAtFrame(4));
            Assert.AreEqual(5, layer.LastFrame);
            Assert.IsNull(layer.GetKeyframeAtFrame(6));
        }

        [Test]
        public void TheNoParentMarkerIsZero()
        {
            Assert.AreEqual(0, FirstLayer(T.Footage(1, "A", T.Moving(1), parent: "none")).parentIndex);
            Assert.AreEqual(3, FirstLayer(T.Footage(1, "A", T.Moving(1), parent: "3")).parentIndex);
        }

        [Test]
        public void BlendModesAreReadByExactNameOrNumber()
        {
            Assert.AreEqual(CompBlendMode.Add, FirstLayer(T.Footage(1, "A", T.Moving(1), blend: "Add")).blendMode);
            Assert.AreEqual(CompBlendMode.Add, FirstLayer(T.Footage(1, "A", T.Moving(1), blend: "1")).blendMode);
        }

        public static readonly string[] kDamaged = {
            "<timeline><settings", // malformed XML
            "<other/>", // no root at the path
            T.Document(0.04f, 6, "").Replace("frameCount=\"6\"", "frameCount=\"six\""),
            T.Document(0.04f, 6, "").Replace("frameCount=\"6\"", "frameCount=\"6.5\""),
            T.Document(0.04f, 6, T.Footage(1, "A", T.Moving(1), parent: "top")),
            T.Document(0.04f, 6, T.Footage(1, "A", T.Moving(1), blend: "add")),
            T.Document(0.04f, 6, T.Footage(1, "A", T.Moving(1), blend: "Normal, Add")),
            T.Document(0.04f, 6, T.Footage(1, "A", T.Moving(1), source: "a.b")),
            T.Document(0.04f, 6, T.Footage(1, "A", T.Moving(1)).Replace("index=\"1\" ", "")),
            T.Document(0.04f, 6, T.Footage(1, "A", "<keyframe frame=\"0\"/>")),
            T.Document(0f, 6, ""),
            "<!DOCTYPE timeline [<!ENTITY e \"x\">]>" + T.Document(0.04f, 6, ""),
        };

        [Test]
        public void DamagedTextFailsTheLoadWithAReason([ValueSource("kDamaged")] string text)
        {
            var fault = Assert.Throws<CompTimelineException>(() => CompTimelineReader.LoadDocument(text));
            StringAssert.IsMatch(".+", fault.Message);
        }

        [Test]
        public void AShortSourceNamesNoResource()
        {
            var layer = new CompLayer { source = "a.p", name = "Short" };
            LogCapture.Start();
            Assert.AreEqual("", layer.GetResourceName());
            StringAssert.Contains("too short", LogCapture.Stop());
        }
    }
}

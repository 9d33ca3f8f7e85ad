using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The value plug-ins on real game objects and on a plain object's members, advanced by hand.
    [TestFixture]
    public class PluginTests
    {
        const float kTolerance = 1e-4f;

        class Members
        {
            public int count = 0;
            public float amount = 0f;
            public Vector2 offset = Vector2.zero;
            public Color tint = Color.black;
            public Color32 tint32 = new Color32(0, 0, 0, 255);
            public Rect area = new Rect();
            public string text { get; set; }
        }

        GameObject gameObject;
        Transform transform;

        [SetUp]
        public void MakeObject()
        {
            gameObject = new GameObject("tweened");
            transform = gameObject.transform;
            transform.localPosition = new Vector3(1f, 1f, 1f);
        }

        [TearDown]
        public void DropObject()
        {
            if (gameObject != null)
                Object.DestroyImmediate(gameObject);
            Lerpwork.ResetLibrary();
        }

        static void AssertNear(Vector3 expected, Vector3 actual, string message)
        {
            Assert.That((expected - actual).magnitude, Is.LessThan(kTolerance), message + ": " + actual);
        }

        static LerpworkParams Linear() { return new LerpworkParams().Ease(EaseKind.Linear); }

        [Test]
        public void RelativeVector3EndsAtStartPlusOffset()
        {
            LerpworkTweener tweener = Lerpwork.To(transform, 1f, Linear().PropWithMode("localPosition", new Vector3(0f, 5f, 0f), true));
            tweener.Update(0.5f);
            AssertNear(new Vector3(1f, 3.5f, 1f), transform.localPosition, "half way");
            tweener.Update(0.5f);
            AssertNear(new Vector3(1f, 6f, 1f), transform.localPosition, "end");
            tweener.GoTo(1f, true);
            AssertNear(new Vector3(1f, 6f, 1f), transform.localPosition, "the end write is absolute");
        }

        [TestCase(false, 0f, 5f, 0f)]
        [TestCase(true, 1f, 6f, 1f)]
        public void FromShowsTheGivenStartAtOnceAndEndsAtTheCurrentValue(bool relative, float x, float y, float z)
        {
            LerpworkTweener tweener = Lerpwork.From(transform, 1f, "localPosition", new Vector3(0f, 5f, 0f), relative);
            AssertNear(new Vector3(x, y, z), transform.localPosition, "before the first pass");
            tweener.Update(1f);
            AssertNear(new Vector3(1f, 1f, 1f), transform.localPosition, "end");
        }

        [Test]
        public void WholeUnitsTruncateEveryComponentTowardZero()
        {
            transform.localPosition = Vector3.zero;
            LerpworkTweener tweener =
                Lerpwork.To(transform, 1f, Linear().WholeUnits().Prop("localPosition", new Vector3(-1.4f, 5.8f, 0.2f)));
            tweener.Update(0.5f);
            Assert.AreEqual(new Vector3(0f, 2f, 0f).ToString(), transform.localPosition.ToString());
        }

        [TestCase(15.2f, false, 7)]
        [TestCase(-1f, false, -1)]
        [TestCase(-1f, true, 0)]
        public void FloatPluginOnAnIntMemberWritesFlooredValues(float end, bool wholeUnits, int expected)
        {
            Members members = new Members();
            LerpworkParams parameters = Linear().Prop("count", new FloatPlugin(end));
            if (wholeUnits)
                parameters.WholeUnits();
            Lerpwork.To(members, 1f, parameters).Update(0.5f);
            Assert.AreEqual(expected, members.count);
        }

        [Test]
        public void SpeedBasedDurationsComeFromEachPluginsChange()
        {
            Members members = new Members();
            object[][] cases = {
                new object[] {"offset", new Vector2(3f, 4f), 2f, 2.5f},
                new object[] {"tint", Color.white, 0.5f, 2f},
                new object[] {"tint32", new Color32(9, 9, 9, 9), 2f, 0.5f},
                new object[] {"area", new Rect(5f, 5f, 0f, 0f), 1f, 0f},
                new object[] {"amount", -3f, 2f, 1.5f},
            };
            foreach (object[] row in cases)
            {
                LerpworkTweener tweener =
                    Lerpwork.To(members, (float)row[2], new LerpworkParams().SpeedBased().Prop((string)row[0], row[1]));
                tweener.Update(0f);
                Assert.AreEqual((float)row[3], tweener.duration, kTolerance, (string)row[0]);
            }
        }

        [Test]
        public void ARectWhoseSpeedDurationIsZeroWritesItsEndInsideALongerTweener()
        {
            Members members = new Members();
            LerpworkTweener tweener = Lerpwork.To(
                members, 1f, new LerpworkParams().SpeedBased().Prop("area", new Rect(5f, 5f, 0f, 0f)).Prop("amount", 2f));
            tweener.Update(0.5f);
            Assert.AreEqual(2f, tweener.duration, kTolerance);
            Assert.AreEqual(new Rect(5f, 5f, 0f, 0f), members.area);
            Assert.AreEqual(0.5f, members.amount, kTolerance);
        }

        [Test]
        public void IncrementalLoopsMoveTheStartAndForRectsAndColoursTheEndToo()
        {
            Members members = new Members();
            transform.localPosition = Vector3.zero;
            LerpworkParams parameters = Linear().Loops(3, LerpworkLoopKind.Incremental);
            LerpworkTweener moving = Lerpwork.To(transform, 1f, parameters.Prop("localPosition", Vector3.right));
            LerpworkTweener fading = Lerpwork.To(members, 1f, parameters.ReplaceProps("tint", new Color(0.1f, 0f, 0f, 1f)));
            Vector3Plugin position = (Vector3Plugin)moving.m_Plugins[0];
            ColorPlugin tint = (ColorPlugin)fading.m_Plugins[0];

            moving.Update(1.5f);
            fading.Update(1.5f);
            Assert.AreEqual(1.5f, transform.localPosition.x, kTolerance);
            Assert.AreEqual(0.15f, members.tint.r, kTolerance);
            Assert.AreEqual(1f, position.m_TypedStart.x, kTolerance, "the Vector3 start moved one loop");
            Assert.AreEqual(1f, position.m_TypedEnd.x, kTolerance, "its end stayed");
            Assert.AreEqual(0.2f, tint.m_TypedEnd.r, kTolerance, "the colour's end moved with its start");

            moving.Update(1.5f);
            Assert.IsTrue(moving.isComplete);
            Assert.AreEqual(3f, transform.localPosition.x, kTolerance, "the last loop does not shift again");
            Assert.AreEqual(2f, position.m_TypedStart.x, kTolerance);
        }

        [TestCase(350f, 10f, false, false, 20f)]
        [TestCase(350f, 10f, false, true, -340f)]
        [TestCase(0f, 720f, false, false, 0f)]
        [TestCase(0f, 720f, false, true, 720f)]
        [TestCase(0f, 450f, true, false, 450f)]
        [TestCase(0f, 450f, true, true, 450f)]
        public void RotationTurnsTheShortWayUnlessFullTurnsAreAllowed(float from, float to, bool relative, bool fullTurns,
                                                                      float change)
        {
            transform.localRotation = Quaternion.Euler(0f, from, 0f);
            RotationPlugin plugin = new RotationPlugin(new Vector3(0f, to, 0f), relative).AllowFullTurns(fullTurns);
            LerpworkTweener tweener = Lerpwork.To(transform, 1f, Linear().Prop("localRotation", plugin));
            tweener.Update(0.25f);
            Assert.AreEqual(change, plugin.m_TypedChange.y, 1e-3f);
            Quaternion expected = Quaternion.Euler(0f, from + change * 0.25f, 0f);
            Assert.That(Quaternion.Dot(expected, transform.localRotation), Is.GreaterThan(0.9999f).Or.LessThan(-0.9999f));
        }

        [TestCase(1f, 0)]
        [TestCase(3f, 2)]
        [TestCase(5f, 2)]
        [TestCase(6f, 3)]
        public void IntPluginRoundsHalvesToEven(float time, int expected)
        {
            // Linear over 6 s to 3: the value is time / 2, exactly.
            Members members = new Members();
            Lerpwork.To(members, 6f, Linear().Prop("count", 3)).Update(time);
            Assert.AreEqual(expected, members.count);
        }

        [TestCase("Hello", "World", false, 5f, 2f, "Wollo")]
        [TestCase("Hi", "World", false, 5f, 3f, "Wor")]
        [TestCase("Hello", "World", false, 5f, 5f, "World")]
        [TestCase("xy", "ab", true, 2f, 0f, "xy")]
        [TestCase("xy", "ab", true, 2f, 1f, "xya")]
        [TestCase("xy", "ab", true, 2f, 2f, "xyab")]
        [TestCase("", "abcdefgh", false, 8f, 2.5f, "ab")]
        [TestCase("", "abcdefgh", false, 8f, 3.5f, "abcd")]
        [TestCase(null, "ab", false, 2f, 1f, "a")]
        public void StringPluginTypesTheEndText(string start, string end, bool relative, float duration, float time,
                                                string expected)
        {
            Members members = new Members();
            members.text = start;
            LerpworkTweener tweener = Lerpwork.To(members, duration, Linear().PropWithMode("text", end, relative));
            tweener.Update(time, true);
            Assert.AreEqual(expected, members.text);
        }

        [Test]
        public void OvershootingEasesTypeNoMoreThanTheEndText()
        {
            Members members = new Members();
            members.text = "";
            LerpworkTweener tweener =
                Lerpwork.To(members, 1f, new LerpworkParams().EaseWith(EaseKind.BackOut, 6f).Prop("text", "abcd"));
            for (int i = 0; i < 10; ++i)
            {
                tweener.Update(0.1f);
                Assert.That(members.text.Length, Is.InRange(0, 4));
            }
        }

        [Test]
        public void MaterialFloatDrivesItsOwnPropertyOfAMaterial()
        {
            Material material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
            material.SetFloat("_Glow", 1f);
            LerpworkTweener tweener =
                Lerpwork.To(material, 1f, Linear().Prop("color", new MaterialFloatPlugin(3f).Property("_Glow")));
            tweener.Update(0.5f);
            Assert.AreEqual(2f, material.GetFloat("_Glow"), kTolerance);
            Object.DestroyImmediate(material);
        }

        [Test]
        public void Color32TweensThroughFloatColoursAndWritesBytes()
        {
            Members members = new Members();
            LerpworkTweener tweener = Lerpwork.To(members, 1f, Linear().Prop("tint32", new Color32(255, 0, 0, 255)));
            tweener.Update(0.5f);
            Assert.AreEqual(new Color32(127, 0, 0, 255).ToString(), members.tint32.ToString(), "127.5 truncated");
            tweener.Update(0.5f);
            Assert.AreEqual(new Color32(255, 0, 0, 255).ToString(), members.tint32.ToString());
        }

        [Test]
        public void Color32FromWithRelativeAddsTheGivenColourToTheCurrentOne()
        {
            Members members = new Members();
            members.tint32 = new Color32(0, 204, 0, 0);
            Lerpwork.From(members, 1f, "tint32", new Color32(0, 51, 0, 0), true);
            Assert.AreEqual(255, members.tint32.g);
        }
    }
}

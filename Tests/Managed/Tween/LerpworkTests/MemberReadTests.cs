using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The value a tween reads from its target (a To tween's start, a From tween's end) whichever way the
    // member is declared, kept as it was read while loops move the tween on, and never carried into the
    // next tween a reused plug-in drives.
    [TestFixture]
    public class MemberReadTests
    {
        const float kTolerance = 1e-4f;

        class Faded
        {
            public float amount = 2f;
            public Color tint = new Color(0.2f, 0.4f, 0.6f, 0.8f);
            public Vector3 place = new Vector3(1f, 2f, 3f);
            Color m_Shade = new Color(0.1f, 0.1f, 0.1f, 1f);
            public Color shade
            {
                get { return m_Shade; }
                set { m_Shade = value; }
            }
            float m_Level = 4f;
            public float level
            {
                get { return m_Level; }
                set { m_Level = value; }
            }
            public int count = 6;
        }

        // Another class with a member of the same name.
        class Tinted
        {
            public Color tint = Color.white;
        }

        GameObject moved;

        [SetUp]
        public void MakeObject()
        {
            Lerpwork.ResetLibrary();
            moved = new GameObject("moved");
            moved.transform.localPosition = new Vector3(1f, 2f, 3f);
            moved.transform.localScale = new Vector3(2f, 2f, 2f);
        }

        [TearDown]
        public void DropObject()
        {
            Object.DestroyImmediate(moved);
            Lerpwork.ResetLibrary();
        }

        static LerpworkParams Linear() { return new LerpworkParams().Ease(EaseKind.Linear); }

        static void AssertNear(Color expected, Color actual, string what)
        {
            Assert.AreEqual(expected.r, actual.r, kTolerance, what + " red");
            Assert.AreEqual(expected.g, actual.g, kTolerance, what + " green");
            Assert.AreEqual(expected.b, actual.b, kTolerance, what + " blue");
            Assert.AreEqual(expected.a, actual.a, kTolerance, what + " alpha");
        }

        static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.That((expected - actual).magnitude, Is.LessThan(kTolerance), what + ": " + actual);
        }

        // Each kind of member a To tween starts from: halfway is the mean of what was read and the end, and
        // the plug-in reports the read start.
        [Test]
        public void AToTweenStartsAtEachKindOfMemberAsItWas()
        {
            Faded faded = new Faded();
            LerpworkTweener tweener = Lerpwork.To(faded, 1f, Linear()
                                                                 .Prop("amount", 4f)
                                                                 .Prop("tint", Color.white)
                                                                 .Prop("shade", new Color(0.3f, 0.5f, 0.7f, 0f))
                                                                 .Prop("level", 0f)
                                                                 .Prop("place", new Vector3(3f, 2f, 1f)));
            tweener.Update(0.5f);
            Assert.AreEqual(3f, faded.amount, kTolerance, "the float field");
            AssertNear(new Color(0.6f, 0.7f, 0.8f, 0.9f), faded.tint, "the colour field");
            AssertNear(new Color(0.2f, 0.3f, 0.4f, 0.5f), faded.shade, "the colour property");
            Assert.AreEqual(2f, faded.level, kTolerance, "the float property");
            AssertNear(new Vector3(2f, 2f, 2f), faded.place, "the Vector3 field");
            Assert.AreEqual(2f, (float)tweener.m_Plugins[0].StartValue, kTolerance);
            AssertNear(new Color(0.2f, 0.4f, 0.6f, 0.8f), (Color)tweener.m_Plugins[1].StartValue, "the reported start");
            Assert.AreEqual(4f, (float)tweener.m_Plugins[3].StartValue, kTolerance);
        }

        // A From tween ends at the member as it was, field or property, Transform or plain object, and says
        // so when asked.
        [Test]
        public void AFromTweenEndsAtEachKindOfMemberAsItWas()
        {
            Faded faded = new Faded();
            LerpworkTweener fade = Lerpwork.From(faded, 1f, Linear()
                                                                .Prop("tint", Color.black)
                                                                .Prop("shade", Color.white)
                                                                .Prop("amount", 0f)
                                                                .Prop("level", 8f)
                                                                .Prop("place", Vector3.zero));
            LerpworkTweener scale = Lerpwork.From(moved.transform, 1f, Linear().Prop("localScale", Vector3.zero));
            fade.Update(0.5f);
            scale.Update(0.5f);
            AssertNear(new Color(0.1f, 0.2f, 0.3f, 0.9f), faded.tint, "the colour field halfway");
            Assert.AreEqual(6f, faded.level, kTolerance, "the float property halfway");
            AssertNear(Vector3.one, moved.transform.localScale, "the scale halfway");
            fade.Update(0.5f);
            scale.Update(0.5f);
            AssertNear(new Color(0.2f, 0.4f, 0.6f, 0.8f), faded.tint, "the colour field");
            AssertNear(new Color(0.1f, 0.1f, 0.1f, 1f), faded.shade, "the colour property");
            Assert.AreEqual(2f, faded.amount, kTolerance, "the float field");
            Assert.AreEqual(4f, faded.level, kTolerance, "the float property");
            AssertNear(new Vector3(1f, 2f, 3f), faded.place, "the Vector3 field");
            AssertNear(new Vector3(2f, 2f, 2f), moved.transform.localScale, "the scale");
            AssertNear(new Color(0.2f, 0.4f, 0.6f, 0.8f), (Color)fade.m_Plugins[0].EndValue, "the reported end");
            AssertNear(new Vector3(2f, 2f, 2f), (Vector3)scale.m_Plugins[0].EndValue, "the reported scale");
        }

        // Incremental loops move the start on; a rewind goes back to the member as it was first read.
        [Test]
        public void ARewindAfterIncrementalLoopsGoesBackToTheReadStart()
        {
            Faded faded = new Faded();
            LerpworkTweener tweener = Lerpwork.To(faded, 1f, Linear()
                .Prop("tint", new Color(0.3f, 0.5f, 0.7f, 0.9f))
                .Prop("level", 5f)
                .Loops(3, LerpworkLoopKind.Incremental));
            tweener.Update(2.5f);
            Assert.AreEqual(6.5f, faded.level, kTolerance, "two loops folded in");
            Lerpwork.Rewind(tweener);
            AssertNear(new Color(0.2f, 0.4f, 0.6f, 0.8f), faded.tint, "the colour after the rewind");
            Assert.AreEqual(4f, faded.level, kTolerance, "the float after the rewind");
        }

        // An int member under the float plug-in keeps its own read and its floored writes.
        [Test]
        public void AnIntMemberKeepsItsReadUnderTheFloatPlugin()
        {
            Faded faded = new Faded();
            LerpworkTweener tweener = Lerpwork.From(faded, 1f, Linear().Prop("count", new FloatPlugin(0f)));
            tweener.Update(0.75f);
            Assert.AreEqual(4, faded.count);
            tweener.Update(0.25f);
            Assert.AreEqual(6, faded.count);
        }

        // A plug-in that drove a From fade and is then reused for a To fade of an object of another class
        // reads that object and ends at the new end, not at what the first one read.
        [Test]
        public void AReusedPluginForgetsWhatItRead()
        {
            Faded first = new Faded();
            Tinted second = new Tinted();
            LerpworkTweener fromFade = Lerpwork.From(first, 1f, Linear().Prop("tint", Color.black));
            LerpworkPlugin used = fromFade.m_Plugins[0];
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 1f);
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0f);

            LerpworkTweener toFade = Lerpwork.To(second, 1f, Linear().Prop("tint", new Color(0f, 0f, 0f, 1f)));
            Assert.AreSame(used, toFade.m_Plugins[0], "the From fade's plug-in is reused");
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            AssertNear(new Color(0.5f, 0.5f, 0.5f, 1f), second.tint, "halfway from the second object's own tint");
            AssertNear(Color.white, (Color)used.StartValue, "the reported start");
            Lerpwork.StepAll(LerpworkUpdateKind.Update, 0.5f);
            AssertNear(new Color(0f, 0f, 0f, 1f), second.tint, "the new end");
            AssertNear(new Color(0.2f, 0.4f, 0.6f, 0.8f), first.tint, "the first object as its fade left it");
        }
    }
}

using System.Collections.Generic;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // A plain object's members written on every update, whichever way the member is declared: fields and
    // properties, inherited and private-set ones, members whose type differs from the plug-in's value, and a
    // plug-in class with a write of its own.
    [TestFixture]
    public class MemberWriteTests
    {
        const float kTolerance = 1e-4f;

        class Placed
        {
            public float amount = 0f;
            public Vector3 place = Vector3.zero;
            public Color tint = Color.black;
            // Every value the setter was handed, in order.
            public readonly List<Vector2> offsets = new List<Vector2>();
            public Vector2 offset
            {
                get { return offsets.Count > 0 ? offsets[offsets.Count - 1] : Vector2.zero; }
                set { offsets.Add(value); }
            }
            public Vector4 corner { get; private set; }
            public int count = 0;
            public static float shared;
        }

        class MovedPlaced : Placed
        {
        }

        // Keeps what it is asked to write and writes nothing to the member.
        class KeepingPlugin : FloatPlugin
        {
            public readonly List<float> kept = new List<float>();

            public KeepingPlugin(float end) : base(end) { }

            protected override void WriteValue(object value) { kept.Add((float)value); }
        }

        [TearDown]
        public void Reset() { Lerpwork.ResetLibrary(); }

        static LerpworkParams Linear() { return new LerpworkParams().Ease(EaseKind.Linear); }

        [Test]
        public void EachKindOfMemberMovesOnEveryUpdate()
        {
            Placed placed = new Placed();
            LerpworkTweener tweener = Lerpwork.To(placed, 1f, Linear()
                                                                  .Prop("amount", 2f)
                                                                  .Prop("place", new Vector3(4f, 0f, 0f))
                                                                  .Prop("tint", Color.white)
                                                                  .Prop("offset", new Vector2(0f, 8f))
                                                                  .Prop("corner", new Vector4(1f, 1f, 1f, 1f)));
            for (int step = 1; step <= 4; ++step)
            {
                tweener.Update(0.25f);
                float at = step * 0.25f;
                string when = " after " + at + " s";
                Assert.AreEqual(2f * at, placed.amount, kTolerance, "the float field" + when);
                Assert.AreEqual(4f * at, placed.place.x, kTolerance, "the Vector3 field" + when);
                Assert.AreEqual(at, placed.tint.g, kTolerance, "the colour field" + when);
                Assert.AreEqual(8f * at, placed.offset.y, kTolerance, "the property" + when);
                Assert.AreEqual(at, placed.corner.w, kTolerance, "the property with a private setter" + when);
            }
            Assert.AreEqual(4, placed.offsets.Count, "the setter ran once an update");
        }

        [Test]
        public void InheritedMembersMoveOnASubclassTarget()
        {
            Placed placed = new MovedPlaced();
            LerpworkTweener tweener = Lerpwork.To(placed, 1f, Linear().Prop("amount", 2f).Prop("offset", new Vector2(4f, 0f)));
            tweener.Update(0.5f);
            Assert.AreEqual(1f, placed.amount, kTolerance);
            Assert.AreEqual(2f, placed.offset.x, kTolerance);
        }

        [Test]
        public void AnIntMemberUnderTheFloatPluginAndAStaticMemberKeepTheirWrite()
        {
            Placed placed = new Placed();
            Placed.shared = 0f;
            LerpworkTweener tweener =
                Lerpwork.To(placed, 1f, Linear().Prop("count", new FloatPlugin(3f)).Prop("shared", 6f));
            tweener.Update(0.5f);
            Assert.AreEqual(1, placed.count, "an int member receives the floored value");
            Assert.AreEqual(3f, Placed.shared, kTolerance, "a static member");
        }

        [Test]
        public void APluginWithItsOwnWriteKeepsIt()
        {
            Placed placed = new Placed();
            KeepingPlugin plugin = new KeepingPlugin(4f);
            LerpworkTweener tweener = Lerpwork.To(placed, 1f, Linear().Prop("amount", plugin));
            tweener.Update(0.25f);
            tweener.Update(0.25f);
            Assert.AreEqual(0f, placed.amount, "the member itself is left alone");
            Assert.AreEqual(new float[] {1f, 2f}, plugin.kept.ToArray());
        }

        [Test]
        public void TwoTargetsOfOneClassEachGetTheirOwnValues()
        {
            Placed first = new Placed(), second = new Placed();
            LerpworkTweener one = Lerpwork.To(first, 1f, Linear().Prop("amount", 1f));
            LerpworkTweener other = Lerpwork.To(second, 1f, Linear().Prop("amount", 10f));
            one.Update(0.5f);
            other.Update(0.25f);
            Assert.AreEqual(0.5f, first.amount, kTolerance);
            Assert.AreEqual(2.5f, second.amount, kTolerance);
        }
    }
}

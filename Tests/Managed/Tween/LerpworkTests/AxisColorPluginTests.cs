using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The single-axis Vector3 plug-ins and the material colour plug-in, advanced by hand.
    [TestFixture]
    public class AxisColorPluginTests
    {
        const float kTolerance = 1e-4f;

        class Members
        {
            public float amount = 0f;
            public Color tint = Color.black;
        }

        GameObject gameObject;
        Transform transform;
        Material material;

        [SetUp]
        public void MakeObjects()
        {
            Lerpwork.ResetLibrary();
            gameObject = new GameObject("axes");
            transform = gameObject.transform;
            transform.localPosition = new Vector3(1f, 2f, 3f);
            material = new Material(Shader.FindBuiltin("Sprites-Default.shader"));
        }

        [TearDown]
        public void DropObjects()
        {
            Object.DestroyImmediate(gameObject);
            Object.DestroyImmediate(material);
            Lerpwork.ResetLibrary();
        }

        static LerpworkParams Linear() { return new LerpworkParams().Ease(EaseKind.Linear); }

        static void AssertNear(Vector3 expected, Vector3 actual)
        {
            Assert.That((expected - actual).magnitude, Is.LessThan(kTolerance), actual.ToString());
        }

        [Test]
        public void EachAxisPluginDrivesOnlyItsComponent()
        {
            LerpworkPlugin[] plugins = {new Vector3XPlugin(5f), new Vector3YPlugin(6f), new Vector3ZPlugin(7f)};
            Vector3[] expected = {new Vector3(3f, 2f, 3f), new Vector3(1f, 4f, 3f), new Vector3(1f, 2f, 5f)};
            for (int i = 0; i < plugins.Length; ++i)
            {
                transform.localPosition = new Vector3(1f, 2f, 3f);
                LerpworkTweener tweener = Lerpwork.To(transform, 1f, Linear().Prop("localPosition", plugins[i]));
                tweener.Update(0.5f);
                AssertNear(expected[i], transform.localPosition);
                Assert.AreEqual(i + 1, plugins[i].PartId());
                tweener.Kill();
            }
        }

        [Test]
        public void AFromXOfTenKeepsYAndZ()
        {
            LerpworkTweener tweener =
                Lerpwork.From(transform, 1f, Linear().Prop("localPosition", new Vector3XPlugin(10f)));
            tweener.Update(0f, true);
            AssertNear(new Vector3(10f, 2f, 3f), transform.localPosition);
            tweener.Update(1f);
            AssertNear(new Vector3(1f, 2f, 3f), transform.localPosition);
        }

        [Test]
        public void RelativeXOfTwoFromOneEndsAtThree()
        {
            Vector3XPlugin plugin = new Vector3XPlugin(2f, true);
            LerpworkTweener tweener = Lerpwork.To(transform, 1f, Linear().Prop("localPosition", plugin));
            tweener.Update(1f);
            AssertNear(new Vector3(3f, 2f, 3f), transform.localPosition);
            Assert.AreEqual(3f, (float)plugin.EndValue, kTolerance);
        }

        [Test]
        public void WholeUnitsTruncateOnlyX()
        {
            transform.localPosition = new Vector3(0f, 2.5f, 3.5f);
            LerpworkTweener tweener =
                Lerpwork.To(transform, 1f, Linear().WholeUnits().Prop("localPosition", new Vector3XPlugin(-3f)));
            tweener.Update(0.5f);
            AssertNear(new Vector3(-1f, 2.5f, 3.5f), transform.localPosition);
        }

        [Test]
        public void AMemberThatIsNotAVector3FailsTheTypeTest()
        {
            LerpworkTweener tweener = Lerpwork.To(new Members(), 1f, Linear().Prop("amount", new Vector3XPlugin(1f)));
            Assert.Throws<System.InvalidCastException>(() => tweener.Update(0.5f));
        }

        [Test]
        public void OvershootingEasesAreClampedOnAMaterialColourOnly()
        {
            material.SetColor("_Color", Color.black);
            Members members = new Members();
            LerpworkParams backOut = new LerpworkParams().EaseWith(EaseKind.BackOut, 6f);
            LerpworkTweener onMaterial = Lerpwork.To(
                material, 1f, backOut.Prop("color", new MaterialColorPlugin(Color.white).Property(MaterialColorName._Color)));
            LerpworkTweener onMembers = Lerpwork.To(members, 1f, new LerpworkParams().EaseWith(EaseKind.BackOut, 6f)
                                                                    .Prop("tint", new ColorPlugin(Color.white)));
            onMaterial.Update(0.5f);
            onMembers.Update(0.5f);
            Assert.AreEqual(1f, material.GetColor("_Color").r, kTolerance, "held at the end");
            Assert.AreEqual(1.625f, members.tint.r, kTolerance, "overshoots");
        }

        [Test]
        public void AStringAndAColourNameConfigureTheSameColour()
        {
            material.SetColor("_TintColor", Color.black);
            LerpworkTweener tweener = Lerpwork.To(
                material, 1f, Linear().Prop("color", new MaterialColorPlugin(Color.white).Property("_TintColor")));
            tweener.Update(0.5f);
            Assert.AreEqual(0.5f, material.GetColor(MaterialColorName._TintColor.ToString()).g, kTolerance);
        }

        [Test]
        public void ANonMaterialTargetOrAMissingColourNameIsRefused()
        {
            LogCapture.Start();
            Assert.IsNull(Lerpwork.To(new Members(), 1f, "tint",
                                      new MaterialColorPlugin(Color.white).Property(MaterialColorName._Color)));
            StringAssert.Contains("MaterialColorPlugin", LogCapture.Stop(), "not a material");
            LogCapture.Start();
            Assert.IsNull(Lerpwork.To(material, 1f, "color", new MaterialColorPlugin(Color.white)));
            StringAssert.Contains("MaterialColorPlugin", LogCapture.Stop(), "no colour name");
        }
    }
}

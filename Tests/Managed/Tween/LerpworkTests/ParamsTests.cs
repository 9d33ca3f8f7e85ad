using System.Globalization;
using System.Threading;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Parameter sets: their defaults and setters, and how ApplyTo chooses and binds the plug-ins.
    [TestFixture]
    public class ParamsTests
    {
        const float kTolerance = 1e-4f;

        class Members
        {
            public double weight = 0;
            public float amount = 0f;
            public int count = 0;
        }

        GameObject gameObject;
        Transform transform;

        [SetUp]
        public void MakeObject()
        {
            gameObject = new GameObject("tweened");
            transform = gameObject.transform;
        }

        [TearDown]
        public void DropObject()
        {
            if (gameObject != null)
                Object.DestroyImmediate(gameObject);
            Lerpwork.ResetLibrary();
        }

        [Test]
        public void LoopsWithoutAKindTakesTheManagersCurrentDefault()
        {
            LerpworkParams parameters = new LerpworkParams().Loops(3, LerpworkLoopKind.PingPong);
            Lerpwork.DefaultLoopKind = LerpworkLoopKind.Incremental;
            parameters.Loops(5);
            Assert.AreEqual(5, parameters.m_Loops);
            Assert.AreEqual(LerpworkLoopKind.Incremental, parameters.m_LoopKind);
        }

        [Test]
        public void DefaultsAreReadWhenTheSetIsBuilt()
        {
            Lerpwork.DefaultEase = EaseKind.SineIn;
            Lerpwork.DefaultTimeScale = 3f;
            LerpworkParams parameters = new LerpworkParams();
            Lerpwork.DefaultEase = EaseKind.QuadOut;
            Assert.AreEqual(EaseKind.SineIn, parameters.m_EaseKind);
            Assert.AreEqual(3f, parameters.m_TimeScale);
        }

        [Test]
        public void ReplacePropsLeavesOneProperty()
        {
            LerpworkParams parameters = new LerpworkParams().Prop("a", 1f).Prop("b", 2f).ReplaceProps("c", 3f, true);
            Assert.AreEqual(1, parameters.m_PropertyCount);
            Assert.AreEqual("c", parameters.PropertyAt(0).propertyName);
            Assert.IsTrue(parameters.PropertyAt(0).isRelative);
        }

        [Test]
        public void ACallbackSetLaterOnASetOrOnOneOfItsTweensStaysOnThatSide()
        {
            TweenCallback setComplete = () => { };
            TweenCallback firstComplete = () => { };
            LerpworkParams parameters = new LerpworkParams().Prop("localPosition", Vector3.one).OnComplete(setComplete);
            LerpworkTweener first = Lerpwork.To(transform, 1f, parameters);
            parameters.OnStart(() => { });
            LerpworkTweener second = Lerpwork.To(transform, 1f, parameters);
            first.ApplyCallback(LerpworkCallbackKind.Complete, firstComplete);
            Assert.IsFalse(first.onStart.isSet, "the set's later callback does not reach a tween built before");
            Assert.IsTrue(second.onStart.isSet);
            Assert.AreSame(firstComplete, first.onComplete.plain);
            Assert.AreSame(setComplete, second.onComplete.plain, "the first tween's own callback reaches no other tween");
            Assert.AreSame(setComplete, parameters.m_Callbacks[LerpworkCommonParams.kCompleteSlot].plain);
        }

        [Test]
        public void ASpeedBasedSetWithoutAnEaseIsLinearAndStaysSo()
        {
            LerpworkParams parameters = new LerpworkParams().SpeedBased().Prop("localPosition", Vector3.one);
            LerpworkTweener tweener = Lerpwork.To(transform, 1f, parameters);
            Assert.AreEqual(EaseKind.Linear, tweener.easeKind);
            Assert.AreEqual(EaseKind.Linear, parameters.m_EaseKind, "the set keeps the change");

            LerpworkParams eased = new LerpworkParams().Ease(EaseKind.BackOut).SpeedBased().Prop("localPosition", Vector3.one);
            Assert.AreEqual(EaseKind.BackOut, Lerpwork.To(transform, 1f, eased).easeKind);
        }

        [Test]
        public void EaseTakesBothParametersFromTheCurrentDefaultsAndEaseWithOnlyThePeriod()
        {
            LerpworkParams parameters = new LerpworkParams();
            Lerpwork.DefaultEaseOvershoot = 3f;
            Lerpwork.DefaultEasePeriod = 0.25f;
            parameters.Ease(EaseKind.BackIn);
            Assert.AreEqual(3f, parameters.m_EaseOvershoot);
            Assert.AreEqual(0.25f, parameters.m_EasePeriod);
            parameters.EaseWith(EaseKind.ElasticOut, 5f);
            Assert.AreEqual(5f, parameters.m_EaseOvershoot);
            Assert.AreEqual(0.25f, parameters.m_EasePeriod);
            Assert.IsTrue(parameters.m_EaseSet);
        }

        [Test]
        public void AQuaternionMemberWithAVector3EndTurnsByEulerAngles()
        {
            LerpworkTweener tweener =
                Lerpwork.To(transform, 1f, new LerpworkParams().Prop("localRotation", new Vector3(0f, 90f, 0f)));
            Assert.IsInstanceOf<RotationPlugin>(tweener.m_Plugins[0]);
            tweener.Update(1f);
            Assert.That(Quaternion.Dot(Quaternion.Euler(0f, 90f, 0f), transform.localRotation), Is.GreaterThan(0.9999f));
        }

        [Test]
        public void ADoubleMemberTweensAsAFloatFromNumericTextInAnyCulture()
        {
            CultureInfo culture = Thread.CurrentThread.CurrentCulture;
            try
            {
                // A comma-decimal locale must neither fail nor misread "2.5".
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Members members = new Members();
                LerpworkTweener tweener = Lerpwork.To(members, 1f, new LerpworkParams().Prop("weight", "2.5"));
                Assert.IsInstanceOf<FloatPlugin>(tweener.m_Plugins[0]);
                tweener.Update(1f);
                Assert.AreEqual(2.5, members.weight, kTolerance);
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = culture;
            }
        }

        [Test]
        public void AnUnconvertibleEndIsSkippedWithItsWarningAndTheOtherMembersStillApply()
        {
            Members members = new Members();
            LogCapture.Start();
            LerpworkTweener tweener =
                Lerpwork.To(members, 1f, new LerpworkParams().Prop("weight", "abc").Prop("amount", 4f));
            string log = LogCapture.Stop();
            StringAssert.Contains("Lerpwork: ", log);
            StringAssert.Contains("\"weight\"", log);
            StringAssert.Contains("System.Double", log);
            Assert.AreEqual(1, tweener.m_Plugins.Count);
            Assert.AreEqual("amount", tweener.m_Plugins[0].PropertyName);
        }

        [Test]
        public void EachWarningNamesTheMemberOrPlugin()
        {
            Members members = new Members();
            string[][] cases = {
                new[] {"missing", "\"missing\""},
                new[] {"count", "\"count\""},  // an int member with a float end
            };
            foreach (string[] row in cases)
            {
                LogCapture.Start();
                Assert.IsNull(Lerpwork.To(members, 1f, row[0], 2.5f), row[0]);
                StringAssert.Contains(row[1], LogCapture.Stop());
            }
            LogCapture.Start();
            Assert.IsNull(Lerpwork.To(members, 1f, "amount", new MaterialFloatPlugin(1f).Property("_Glow")));
            StringAssert.Contains("MaterialFloatPlugin", LogCapture.Stop(), "rejected target");
        }

        [TestCase(0, false)]
        [TestCase(1, true)]
        public void WarningLevelsFilterTheApplyWarnings(int level, bool logged)
        {
            Lerpwork.WarningLevel = level;
            LogCapture.Start();
            Lerpwork.To(transform, 1f, "noSuchMember", 1f);
            Assert.AreEqual(logged, LogCapture.Stop().Contains("noSuchMember"));
        }

        [Test]
        public void OnePluginGivenToTwoSetsIsClonedForTheSecondTweener()
        {
            GameObject other = new GameObject("other");
            try
            {
                Vector3Plugin plugin = new Vector3Plugin(new Vector3(0f, 2f, 0f), EaseKind.Linear, true);
                LerpworkTweener first = Lerpwork.To(transform, 1f, new LerpworkParams().Prop("localPosition", plugin));
                LerpworkTweener second = Lerpwork.To(other.transform, 1f, new LerpworkParams().Prop("localPosition", plugin));
                Assert.AreSame(plugin, first.m_Plugins[0]);
                Assert.AreNotSame(plugin, second.m_Plugins[0]);
                Assert.IsInstanceOf<Vector3Plugin>(second.m_Plugins[0]);
                first.Update(1f);
                second.Update(1f);
                Assert.AreEqual(2f, transform.localPosition.y, kTolerance);
                Assert.AreEqual(2f, other.transform.localPosition.y, kTolerance, "the copy is relative with its ease");
            }
            finally
            {
                Object.DestroyImmediate(other);
            }
        }

        [Test]
        public void ASetWithNoUsableMemberMakesNoTween()
        {
            Lerpwork.WarningLevel = 0;
            Assert.IsNull(Lerpwork.To(transform, 1f, new LerpworkParams()));
            Assert.IsNull(Lerpwork.To(transform, 1f, new LerpworkParams().Prop("nothing", 1f)));
            Assert.IsNull(Lerpwork.To(transform, 1f, (LerpworkParams)null));
            Assert.IsNull(Lerpwork.From(transform, 1f, (LerpworkParams)null));
            Assert.IsNull(Lerpwork.ToElastic(transform, 1f, (LerpworkParams)null, 1f, 0.3f));
            Assert.IsNull(Lerpwork.FromElastic(transform, 1f, (LerpworkParams)null, 1f, 0.3f));
            Assert.AreEqual(0, Lerpwork.Count);
        }

        [Test]
        public void ADestroyedBehaviourSwitchesManagementOffAndKeepsTheArrays()
        {
            GameObject[] objects = {gameObject};
            LerpworkParams parameters = new LerpworkParams().EnableWhilePlaying(objects);
            Assert.IsTrue(parameters.m_ManageGameObjects);
            GameObject gone = new GameObject("gone");
            Object.DestroyImmediate(gone);
            parameters.DisableWhilePlaying(gone);
            Assert.IsFalse(parameters.m_ManageGameObjects);
            Assert.AreSame(objects, parameters.m_GameObjectsOnPlay);
        }
    }
}

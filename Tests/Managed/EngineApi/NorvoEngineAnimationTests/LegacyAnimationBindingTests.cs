using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The legacy animation internal calls against the real Animation component, its states and clips.
    [TestFixture]
    public class LegacyAnimationBindingTests : SceneFixture
    {
        // A clip whose local x position runs from `from` to `to` over the curve's keys.
        static AnimationClip MakeClip(float start, float stop)
        {
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(start, 0f, stop, 1f));
            return clip;
        }

        Animation MakeAnimation(AnimationClip clip, string name)
        {
            Animation animation = Make("animated").AddComponent<Animation>();
            animation.AddClip(clip, name);
            return animation;
        }

        static void ExpectException<T>(string message, TestDelegate call) where T : Exception
        {
            var thrown = Assert.Throws<T>(call);
            Assert.AreEqual(message, thrown.Message);
        }

        [Test]
        public void TheGameCallsDriveTheRealState()
        {
            Animation animation = MakeAnimation(MakeClip(0f, 2f), "walk");
            Assert.IsFalse(animation.isPlaying);
            Assert.IsTrue(animation.Play("walk"));
            Assert.IsTrue(animation.isPlaying);
            AnimationState state = animation["walk"];
            state.time = 0.5f;
            state.speed = 2f;
            Assert.AreEqual(0.5f, state.time, 1e-6f);
            Assert.AreEqual(2f, state.speed);
            Assert.AreEqual(2f, state.length, 1e-6f);
            state.normalizedTime = 0.25f;
            Assert.AreEqual(0.5f, state.time, 1e-6f);
            Assert.AreSame(state, animation["walk"], "one wrapper per state");
            animation.Stop();
            Assert.IsFalse(animation.isPlaying);
        }

        [Test]
        public void NormalizedTimeIsRelativeToTheEndOfTheRangeNotItsLength()
        {
            Animation animation = MakeAnimation(MakeClip(0.2f, 2f), "walk");
            AnimationState state = animation["walk"];
            state.normalizedTime = 0.5f;
            Assert.AreEqual(1f, state.time, 1e-6f);
        }

        [Test]
        public void AStateOfADestroyedAnimationRaisesGetRef()
        {
            Animation animation = MakeAnimation(MakeClip(0f, 1f), "walk");
            AnimationState state = animation["walk"];
            NorvoEngine.Object.DestroyImmediate(animation);
            ExpectException<NullReferenceException>("GetRef", () => state.time = 1f);
            ExpectException<NullReferenceException>("GetRef", () => { float unused = state.speed; });
        }

        [Test]
        public void StateIndexesOutsideTheListRaise()
        {
            Animation animation = MakeAnimation(MakeClip(0f, 1f), "walk");
            int count = 0;
            foreach (AnimationState state in animation)
            {
                Assert.AreEqual("walk", state.name);
                count++;
            }
            Assert.AreEqual(1, count);
            // The enumerator never asks outside the list; the call itself is internal.
            MethodInfo at = typeof(Animation).GetMethod("GetStateAtIndex", BindingFlags.NonPublic | BindingFlags.Instance);
            foreach (int index in new[] {-1, 1})
            {
                var thrown = Assert.Throws<TargetInvocationException>(() => at.Invoke(animation, new object[] {index}));
                Assert.IsInstanceOf<NorvoException>(thrown.InnerException);
                Assert.AreEqual("Animation State out of bounds!", thrown.InnerException.Message);
            }
        }

        [Test]
        public void AComponentThatIsGoneRaisesForTheObject()
        {
            Animation animation = MakeAnimation(MakeClip(0f, 1f), "walk");
            NorvoEngine.Object.DestroyImmediate(animation);
            Assert.Throws<NullReferenceException>(() => animation.Play("walk"));
        }

        [Test]
        public void ClipCountAndRemoval()
        {
            Animation animation = MakeAnimation(MakeClip(0f, 1f), "walk");
            animation.AddClip(MakeClip(0f, 1f), "run");
            Assert.AreEqual(2, animation.GetClipCount());
            Assert.IsNull(animation["missing"]);
            animation.RemoveClip("run");
            Assert.AreEqual(1, animation.GetClipCount());
        }

        [Test]
        public void CurveKeyIndexesAreChecked()
        {
            var curve = new AnimationCurve(new Keyframe(0f, 1f), new Keyframe(1f, 2f));
            ExpectException<IndexOutOfRangeException>("GetKey", () => { Keyframe unused = curve[2]; });
            ExpectException<IndexOutOfRangeException>("RemoveKey", () => curve.RemoveKey(-1));
            ExpectException<IndexOutOfRangeException>("MoveKey", () => curve.MoveKey(2, new Keyframe()));
            ExpectException<IndexOutOfRangeException>("SmoothTangents", () => curve.SmoothTangents(5, 0f));
        }

        [TestCase(1, 8)]
        [TestCase(2, 2)]
        [TestCase(4, 4)]
        [TestCase(8, 8)]
        public void CurveWrapModesReadBackInTheirPublicForm(int set, int read)
        {
            var curve = new AnimationCurve();
            curve.preWrapMode = (WrapMode)set;
            curve.postWrapMode = (WrapMode)set;
            Assert.AreEqual(read, (int)curve.preWrapMode);
            Assert.AreEqual(read, (int)curve.postWrapMode);
        }

        [Test]
        public void SetKeysSortsStablyAndGetKeysCopies()
        {
            var curve = new AnimationCurve();
            Assert.AreEqual(0, curve.keys.Length);
            curve.keys = new[] {new Keyframe(2f, 3f), new Keyframe(1f, 2f), new Keyframe(1f, 5f), new Keyframe(0f, 1f)};
            Keyframe[] keys = curve.keys;
            Assert.AreEqual(new[] {0f, 1f, 1f, 2f}, Array.ConvertAll(keys, k => k.time));
            Assert.AreEqual(new[] {1f, 2f, 5f, 3f}, Array.ConvertAll(keys, k => k.value));
        }

        [Test]
        public void SetKeysWithATimeThatIsNotANumberLeavesTheCurve()
        {
            var curve = new AnimationCurve(new Keyframe(0f, 1f));
            Assert.Throws<ArgumentException>(() => curve.keys = new[] {new Keyframe(float.NaN, 2f)});
            Assert.AreEqual(1, curve.length);
            Assert.AreEqual(1f, curve[0].value);
        }

        [Test]
        public void AddKeyRefusesATimeThatExists()
        {
            var curve = new AnimationCurve(new Keyframe(0f, 1f));
            Assert.AreEqual(1, curve.AddKey(1f, 2f));
            Assert.AreEqual(-1, curve.AddKey(1f, 3f));
            Assert.AreEqual(-1, curve.AddKey(new Keyframe(0f, 4f)));
        }

        [Test]
        public void ClipPropertiesAndRange()
        {
            AnimationClip clip = MakeClip(0.5f, 2f);
            Assert.AreEqual(0.5f, clip.startTime, 1e-6f);
            Assert.AreEqual(2f, clip.stopTime, 1e-6f);
            Assert.AreEqual(1.5f, clip.length, 1e-6f);
            clip.frameRate = 30f;
            Assert.AreEqual(30f, clip.frameRate);
            clip.wrapMode = WrapMode.Loop;
            Assert.AreEqual(WrapMode.Loop, clip.wrapMode);
            Assert.Throws<NullReferenceException>(() => clip.SetCurve("", null, "m_LocalPosition.y", null));
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void AScriptMadeEventCanBeWrittenAndRead()
        {
            var evt = new AnimationEvent();
            evt.functionName = "OnStep";
            evt.floatParameter = 2.5f;
            evt.stringParameter = "left";
            Assert.AreEqual("OnStep", evt.functionName);
            Assert.AreEqual(2.5f, evt.floatParameter);
            Assert.AreEqual("left", evt.data);
            Assert.IsNull(evt.animationState);
        }

        public class EventReader : MonoBehaviour
        {
            public AnimationEvent received;
            public float readDuringCall;
            public string writeFailure;
            public AnimationState sender;

            void OnStep(AnimationEvent evt)
            {
                received = evt;
                readDuringCall = evt.floatParameter;
                sender = evt.animationState;
                try
                {
                    evt.floatParameter = 9f;
                }
                catch (NorvoException e)
                {
                    writeFailure = e.Message;
                }
            }
        }

        [Test]
        public void ACallbacksEventIsReadOnlyAndOutOfScopeAfterwards()
        {
            AnimationClip clip = MakeClip(0f, 1f);
            var evt = new AnimationEvent();
            evt.functionName = "OnStep";
            evt.floatParameter = 1.5f;
            evt.time = 0.1f;
            clip.AddEvent(evt);
            Animation animation = MakeAnimation(clip, "walk");
            EventReader reader = animation.gameObject.AddComponent<EventReader>();
            animation.Play("walk");
            Frames.Run(10, 0.05f);

            Assert.IsNotNull(reader.received, "the event fired");
            Assert.AreEqual(1.5f, reader.readDuringCall);
            Assert.AreSame(animation["walk"], reader.sender);
            Assert.AreEqual("AnimationEvents sent by an Animation Event callback may not modify the AnimationEvent data",
                            reader.writeFailure);
            ExpectException<NullReferenceException>("Animation Event is out of scope",
                                                    () => { float unused = reader.received.floatParameter; });
        }

        [Test]
        public void SampleAnimationPosesTheHierarchyAndSkipsUnboundPaths()
        {
            GameObject root = Make("root");
            GameObject arm = Make("arm", root.transform);
            var clip = new AnimationClip();
            clip.SetCurve("arm", typeof(Transform), "m_LocalPosition.y", AnimationCurve.Linear(0f, 0f, 1f, 2f));
            clip.SetCurve("nowhere", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0f, 0f, 1f, 2f));
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.z", AnimationCurve.Linear(0f, 0f, 1f, 4f));
            root.SampleAnimation(clip, 0.5f);
            Assert.AreEqual(1f, arm.transform.localPosition.y, 1e-5f);
            Assert.AreEqual(2f, root.transform.localPosition.z, 1e-5f);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [TestCase(WrapMode.Loop, 1.25f, 0.5f)]
        [TestCase(WrapMode.PingPong, 1.25f, 1.5f)]
        [TestCase(WrapMode.Once, 3f, 2f)]
        public void SampleAnimationWrapsTimesBeyondTheEnd(WrapMode mode, float time, float expectedX)
        {
            GameObject root = Make("root");
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0f, 0f, 1f, 2f));
            clip.wrapMode = mode;
            root.SampleAnimation(clip, time);
            Assert.AreEqual(expectedX, root.transform.localPosition.x, 1e-5f);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        // A time the clip's wrap mode leaves alone is evaluated with the curve's own wrap mode.
        [Test]
        public void SampleAnimationBeyondTheEndFollowsTheTransformCurvesOwnWrapMode()
        {
            GameObject root = Make("root");
            var clip = new AnimationClip();
            AnimationCurve curve = AnimationCurve.Linear(0f, 0f, 1f, 2f);
            curve.postWrapMode = WrapMode.Loop;
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", curve);
            root.SampleAnimation(clip, 1.25f);
            Assert.AreEqual(0.5f, root.transform.localPosition.x, 1e-5f);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void SampleAnimationOfAOneKeyCurveChangesNothing()
        {
            GameObject root = Make("root");
            root.transform.localPosition = new Vector3(3f, 0f, 0f);
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", new AnimationCurve(new Keyframe(0f, 7f)));
            root.SampleAnimation(clip, 0f);
            Assert.AreEqual(3f, root.transform.localPosition.x);
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        [Test]
        public void SampleAnimationOfAZeroRotationLeavesTheIdentity()
        {
            GameObject root = Make("root");
            root.transform.localRotation = Quaternion.Euler(0f, 90f, 0f);
            var clip = new AnimationClip();
            foreach (string component in new[] {"x", "y", "z", "w"})
                clip.SetCurve("", typeof(Transform), "m_LocalRotation." + component, AnimationCurve.Linear(0f, 0f, 1f, 0f));
            root.SampleAnimation(clip, 0.5f);
            Quaternion q = root.transform.localRotation;
            Assert.AreEqual(new[] {0f, 0f, 0f, 1f}, new[] {q.x, q.y, q.z, q.w});
            NorvoEngine.Object.DestroyImmediate(clip);
        }

        // Twin animations, one driven by a short overload and one by the full call it stands for, fade alike
        // frame by frame; a fade in progress shows the default length is in use.
        static void ExpectSameFade(Animation shortForm, Animation fullForm, string message)
        {
            for (int frame = 0; frame < 4; frame++)
            {
                Frames.Run(1, 0.05f);
                float weight = shortForm["walk"].weight;
                Assert.AreEqual(fullForm["walk"].weight, weight, 1e-6f, message + ", frame " + frame);
                if (frame == 0)
                    Assert.That(weight > 0f && weight < 1f, message + ": fading, not switched (" + weight + ")");
            }
        }

        Animation[] Twins()
        {
            return new[] {MakeAnimation(MakeClip(0f, 2f), "walk"), MakeAnimation(MakeClip(0f, 2f), "walk")};
        }

        [Test]
        public void ShortCrossFadeAndBlendFadeLikeTheirDefaults()
        {
            Animation[] crossFade = Twins();
            crossFade[0].CrossFade("walk");
            crossFade[1].CrossFade("walk", 0.3f, PlayMode.StopSameLayer);
            ExpectSameFade(crossFade[0], crossFade[1], "CrossFade (name)");
            Assert.AreEqual(2f / 3f, crossFade[0]["walk"].weight, 1e-5f, "0.2 s into a 0.3 s fade");

            Animation[] longer = Twins();
            longer[0].CrossFade("walk", 1f);
            longer[1].CrossFade("walk", 1f, PlayMode.StopSameLayer);
            ExpectSameFade(longer[0], longer[1], "CrossFade (name, fadeLength)");
            Assert.Less(longer[0]["walk"].weight, crossFade[0]["walk"].weight, "the fade length reaches the call");

            Animation[] blend = Twins();
            blend[0].Blend("walk");
            blend[1].Blend("walk", 1f, 0.3f);
            ExpectSameFade(blend[0], blend[1], "Blend (name)");

            Animation[] half = Twins();
            half[0].Blend("walk", 0.5f);
            half[1].Blend("walk", 0.5f, 0.3f);
            ExpectSameFade(half[0], half[1], "Blend (name, targetWeight)");
            // Four frames of 0.05 s are two thirds of the 0.3 s default.
            Assert.AreEqual(0.5f * 2f / 3f, half[0]["walk"].weight, 1e-5f, "two thirds of the way to the target");
        }

        [Test]
        public void ShortQueuedOverloadsQueueLikeTheirDefaults()
        {
            Animation[] played = Twins();
            AnimationState shortClone = played[0].PlayQueued("walk");
            AnimationState fullClone = played[1].PlayQueued("walk", QueueMode.CompleteOthers, PlayMode.StopSameLayer);
            Assert.IsNotNull(shortClone);
            Assert.AreEqual(fullClone.enabled, shortClone.enabled, "nothing plays ahead: both start at once");
            Assert.AreEqual(fullClone.weight, shortClone.weight);

            Animation[] faded = Twins();
            foreach (Animation animation in faded)
                animation.Play("walk");
            AnimationState shortFade = faded[0].CrossFadeQueued("walk");
            AnimationState fullFade = faded[1].CrossFadeQueued("walk", 0.3f, QueueMode.CompleteOthers, PlayMode.StopSameLayer);
            for (int frame = 0; frame < 40; frame++)
            {
                Frames.Run(1, 0.05f);
                Assert.AreEqual(fullFade.enabled, shortFade.enabled, "frame " + frame);
                Assert.AreEqual(fullFade.weight, shortFade.weight, 1e-6f, "frame " + frame);
            }
            Assert.IsTrue(shortFade.enabled, "started 0.3 s before the state ahead ended");
        }

        [Test]
        public void AddClipWithANameKeepsTheWholeRange()
        {
            AnimationClip clip = MakeClip(0f, 2f);
            Animation animation = MakeAnimation(clip, "whole");
            animation.AddClip(clip, "part", 0, 30);
            Assert.AreEqual(clip.length, animation["whole"].length, 1e-5f);
            Assert.Less(animation["part"].length, clip.length - 0.1f, "a frame range is cut out");
        }

        [Test]
        public void GetClipOfAnUnknownNameIsNull()
        {
            AnimationClip clip = MakeClip(0f, 1f);
            Animation animation = Make("animated").AddComponent<Animation>();
            animation.AddClip(clip, clip.name);
            Assert.IsNull(animation.GetClip("missing"));
            Assert.AreSame(animation[clip.name].clip, animation.GetClip(clip.name));
        }

        [Test]
        public void EnumerationVisitsTheStatesInTheComponentsOrder()
        {
            Animation animation = MakeAnimation(MakeClip(0f, 1f), "b");
            animation.AddClip(MakeClip(0f, 1f), "c");
            animation.AddClip(MakeClip(0f, 1f), "a");
            MethodInfo at = typeof(Animation).GetMethod("GetStateAtIndex", BindingFlags.NonPublic | BindingFlags.Instance);
            var visited = new List<string>();
            foreach (AnimationState state in animation)
            {
                Assert.AreSame(at.Invoke(animation, new object[] {visited.Count}), state);
                visited.Add(state.name);
            }
            CollectionAssert.AreEquivalent(new[] {"a", "b", "c"}, visited);

            var enumerator = Make("still").AddComponent<Animation>().GetEnumerator();
            Assert.IsFalse(enumerator.MoveNext(), "an empty animation yields nothing");
            enumerator.Reset();
            Assert.IsFalse(enumerator.MoveNext());
        }

        // The internal calls the managed legacy animation classes reach, by their registered names.
        static readonly string[] kNamedCalls = {
            "Animation::get_clip", "Animation::set_clip", "Animation::get_playAutomatically",
            "Animation::set_playAutomatically", "Animation::get_wrapMode", "Animation::set_wrapMode",
            "Animation::get_animatePhysics", "Animation::set_animatePhysics", "Animation::get_animateOnlyIfVisible",
            "Animation::set_animateOnlyIfVisible", "Animation::get_cullingType", "Animation::set_cullingType",
            "Animation::INTERNAL_get_localBounds", "Animation::INTERNAL_set_localBounds", "Animation::get_isPlaying",
            "Animation::IsPlaying", "Animation::INTERNAL_CALL_Stop", "Animation::Internal_StopByName",
            "Animation::INTERNAL_CALL_Rewind", "Animation::Internal_RewindByName", "Animation::INTERNAL_CALL_Sample",
            "Animation::GetState", "Animation::PlayDefaultAnimation", "Animation::Play", "Animation::CrossFade",
            "Animation::Blend", "Animation::CrossFadeQueued", "Animation::PlayQueued", "Animation::AddClip",
            "Animation::RemoveClip", "Animation::RemoveClip2", "Animation::GetClipCount",
            "Animation::INTERNAL_CALL_SyncLayer", "Animation::GetStateAtIndex", "Animation::GetStateCount",
            "AnimationState::get_enabled", "AnimationState::set_enabled", "AnimationState::get_weight",
            "AnimationState::set_weight", "AnimationState::get_wrapMode", "AnimationState::set_wrapMode",
            "AnimationState::get_time", "AnimationState::set_time", "AnimationState::get_normalizedTime",
            "AnimationState::set_normalizedTime", "AnimationState::get_speed", "AnimationState::set_speed",
            "AnimationState::get_normalizedSpeed", "AnimationState::set_normalizedSpeed", "AnimationState::get_layer",
            "AnimationState::set_layer", "AnimationState::get_name", "AnimationState::set_name",
            "AnimationState::get_blendMode", "AnimationState::set_blendMode", "AnimationState::get_length",
            "AnimationState::get_clip", "AnimationState::AddMixingTransform", "AnimationState::RemoveMixingTransform",
            "AnimationClip::Internal_CreateAnimationClip", "AnimationClip::get_length", "AnimationClip::get_startTime",
            "AnimationClip::get_stopTime", "AnimationClip::get_frameRate", "AnimationClip::set_frameRate",
            "AnimationClip::get_wrapMode", "AnimationClip::set_wrapMode", "AnimationClip::SetCurve",
            "AnimationClip::INTERNAL_CALL_EnsureQuaternionContinuity", "AnimationClip::INTERNAL_CALL_ClearCurves",
            "AnimationClip::AddEvent", "AnimationClip::INTERNAL_get_localBounds", "AnimationClip::INTERNAL_set_localBounds",
            "AnimationEvent::Create", "AnimationEvent::Destroy",
        };

        [Test]
        public void TheLegacyBindingsRegisterEveryCallTheManagedClassesName()
        {
            var table = new HashSet<string>(LegacyAnimation.BindingNames());
            var missing = new List<string>();
            foreach (string call in kNamedCalls)
                if (!table.Contains("NorvoEngine." + call))
                    missing.Add(call);
            CollectionAssert.IsEmpty(missing, "not in the legacy animation bindings' table");
        }

        // Curves and override controllers have their own bindings; their calls must be registered too.
        [Test]
        public void TheCurveAndOverrideControllerCallsAreRegistered()
        {
            var registered = new HashSet<string>(Registry.Names());
            var missing = new List<string>();
            foreach (string call in new[] {
                         "AnimationCurve::Init", "AnimationCurve::Cleanup", "AnimationCurve::Evaluate",
                         "AnimationCurve::GetKeys", "AnimationCurve::SetKeys", "AnimationCurve::AddKey",
                         "AnimationCurve::INTERNAL_CALL_AddKey_Internal", "AnimationCurve::INTERNAL_CALL_MoveKey",
                         "AnimationCurve::RemoveKey", "AnimationCurve::GetKey_Internal", "AnimationCurve::get_length",
                         "AnimationCurve::SmoothTangents", "AnimationCurve::get_preWrapMode",
                         "AnimationCurve::set_preWrapMode", "AnimationCurve::get_postWrapMode",
                         "AnimationCurve::set_postWrapMode", "AnimatorOverrideController::Internal_CreateAnimationSet",
                         "AnimatorOverrideController::get_runtimeAnimatorController",
                         "AnimatorOverrideController::set_runtimeAnimatorController",
                         "AnimatorOverrideController::Internal_GetClipByName",
                         "AnimatorOverrideController::Internal_SetClipByName",
                         "AnimatorOverrideController::Internal_GetClip", "AnimatorOverrideController::Internal_SetClip",
                         "AnimatorOverrideController::GetOriginalClips"})
                if (!registered.Contains("NorvoEngine." + call))
                    missing.Add(call);
            CollectionAssert.IsEmpty(missing);
        }

        [Test]
        public void EveryLegacyAnimationCallIsRegisteredOnce()
        {
            var registered = new Dictionary<string, int>();
            foreach (string name in Registry.Names())
                registered[name] = registered.ContainsKey(name) ? registered[name] + 1 : 1;
            string[] table = LegacyAnimation.BindingNames();
            Assert.Greater(table.Length, 0);
            foreach (string name in table)
                Assert.AreEqual(1, registered.ContainsKey(name) ? registered[name] : 0, name);
            foreach (string name in new[] {"NorvoEngine.AnimationState::set_time", "NorvoEngine.AnimationState::set_speed",
                                           "NorvoEngine.AnimationState::set_normalizedTime",
                                           "NorvoEngine.Animation::get_isPlaying", "NorvoEngine.GameObject::SampleAnimation"})
                Assert.Contains(name, table);
        }
    }
}

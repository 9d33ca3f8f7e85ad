using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class AnimatorApiTests : SceneFixture
    {
        Animator MakeAnimator(string name = "hero")
        {
            Animator animator = Make(name).AddComponent<Animator>();
            animator.runtimeAnimatorController = AnimatorHost.MakeController();
            return animator;
        }

        [Test]
        public void EveryAnimatorCallIsRegisteredOnce()
        {
            var registered = new Dictionary<string, int>();
            foreach (string name in Registry.Names())
                registered[name] = registered.ContainsKey(name) ? registered[name] + 1 : 1;
            string[] table = AnimatorHost.BindingNames();
            Assert.Greater(table.Length, 0);
            foreach (string name in table)
                Assert.AreEqual(1, registered.ContainsKey(name) ? registered[name] : 0, name);
            foreach (string name in new[] {"NorvoEngine.Animator::Play", "NorvoEngine.Animator::set_speed",
                                           "NorvoEngine.Animator::Update", "NorvoEngine.Animator::SetTriggerString",
                                           "NorvoEngine.HumanTrait::get_MuscleCount"})
                Assert.Contains(name, table);
            Assert.AreEqual(1, registered["NorvoEngine.Animator::StringToHash"]);
        }

        [TestCase(null, 0)]
        [TestCase("", 0)]
        [TestCase("Run", 1748754976)]
        [TestCase("Läufer", -1171849743)]
        public void StringToHashIsTheCrcOfTheUtf8Text(string name, int expected)
        {
            Assert.AreEqual(expected, Animator.StringToHash(name));
        }

        [Test]
        public void ParametersByNameAndById()
        {
            Animator animator = MakeAnimator();
            animator.SetFloat("Speed", 2.5f);
            Assert.AreEqual(2.5f, animator.GetFloat(Animator.StringToHash("Speed")));
            animator.SetTrigger("Grounded");
            Assert.IsTrue(animator.GetBool("Grounded"));
            animator.SetBool("Jump", true);
            Assert.IsTrue(animator.GetBool("Jump"));
            animator.ResetTrigger("Jump");
            Assert.IsFalse(animator.GetBool("Jump"));
            animator.SetInteger("Count", 4);
            Assert.AreEqual(4, animator.GetInteger("Count"));
            animator.SetFloat("Speed", 1f, 0.1f, 0.1f);
            Assert.AreEqual(1.75f, animator.GetFloat("Speed"), 1e-5f);
            Assert.IsFalse(animator.IsParameterControlledByCurve("Speed"));
        }

        [Test]
        public void AFailedParameterCallChangesNothingAndWarnsOncePerName()
        {
            Animator animator = MakeAnimator();
            animator.SetFloat("Speed", 3f);
            LogCapture.Start();
            animator.SetFloat("Missing", 1f);
            animator.SetFloat("Missing", 2f);
            animator.SetInteger("Speed", 1);
            Assert.AreEqual(0f, animator.GetFloat("Count"));
            string log = LogCapture.Stop();
            Assert.AreEqual(3f, animator.GetFloat("Speed"));
            StringAssert.Contains("Parameter 'Missing' does not exist.", log);
            Assert.AreEqual(log.IndexOf("'Missing'"), log.LastIndexOf("'Missing'"), log);
            StringAssert.Contains("Parameter type 'Speed' does not match.", log);
            animator.logWarnings = false;
            LogCapture.Start();
            animator.SetFloat("Other", 1f);
            Assert.AreEqual("", LogCapture.Stop());
        }

        [Test]
        public void TheGamesPlaySpeedAndUpdate()
        {
            Animator animator = MakeAnimator();
            animator.Update(0f);
            Assert.IsTrue(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
            animator.Play("Walk");
            animator.speed = 2f;
            Assert.AreEqual(2f, animator.speed);
            animator.Update(0.25f);
            AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
            Assert.IsTrue(state.IsName("Walk"));
            Assert.IsTrue(state.IsName("Base Layer.Walk"));
            Assert.IsTrue(animator.GetCurrentAnimatorStateInfo(1).IsName("Attack"));
            Assert.IsFalse(animator.GetNextAnimatorStateInfo(0).IsName("Walk"), "no transition: a zero record");
            Assert.AreEqual("Upper", animator.GetLayerName(1));
            Assert.AreEqual(3, animator.layerCount);
        }

        [Test]
        public void PlayingAnUnknownStateIsReported()
        {
            Animator animator = MakeAnimator();
            animator.Update(0f);
            LogCapture.Start();
            animator.Play("Nowhere");
            animator.GetLayerWeight(5);
            string log = LogCapture.Stop();
            StringAssert.Contains("Animator.GotoState: State could not be found", log);
            StringAssert.Contains("Invalid Layer Index", log);
            animator.Update(0.1f);
            Assert.IsTrue(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        }

        [Test]
        public void TheCompatibilityMembersAndTheUpdateModeShortcut()
        {
            Animator animator = MakeAnimator();
            Assert.AreEqual(Vector3.zero, animator.GetVectorParameter("Speed"));
            Assert.AreEqual(Quaternion.identity, animator.GetQuaternionParameter(1));
            animator.updateWithPhysics = true;
            Assert.AreEqual(AnimatorUpdateMode.AnimatePhysics, animator.updateMode);
            animator.updateMode = AnimatorUpdateMode.UnscaledTime;
            Assert.IsFalse(animator.updateWithPhysics);
            Assert.IsTrue(animator.isInManagerList);
        }

        [Test]
        public void IKCallsOnAGenericAnimatorCheckTheGoalAndDoNothing()
        {
            Animator animator = MakeAnimator();
            Assert.IsFalse(animator.isHuman);
            LogCapture.Start();
            Assert.AreEqual(Vector3.zero, animator.GetIKPosition((AvatarIKGoal)4));
            string log = LogCapture.Stop();
            StringAssert.Contains("Invalid Goal Index", log);
            animator.SetLookAtWeight(1f);
            Assert.AreEqual(0f, animator.GetIKPositionWeight(AvatarIKGoal.LeftHand));
        }

        [Test]
        public void StatisticsOfAnUnboundAnimator()
        {
            Animator animator = Make("bare").AddComponent<Animator>();
            Assert.AreEqual("Not initialized", animator.GetStats());
            StringAssert.StartsWith("Clip Count: 0\n", MakeAnimator().GetStats());
        }

        [Test]
        public void TheHumanTables()
        {
            Assert.AreEqual(92, HumanTrait.MuscleCount);
            Assert.AreEqual(92, HumanTrait.MuscleName.Length);
            Assert.AreEqual(54, HumanTrait.BoneCount);
            Assert.AreEqual(54, HumanTrait.BoneName.Length);
            Assert.AreEqual(-1, HumanTrait.MuscleFromBone(99, 0));
        }

        [Test]
        public void OptimisingWithoutAnAvatarChangesNothing()
        {
            Animator animator = MakeAnimator();
            GameObject bone = Make("bone", animator.transform);
            AnimatorUtility.OptimizeTransformHierarchy(animator.gameObject, null);
            Assert.IsTrue(animator.hasTransformHierarchy);
            Assert.IsTrue(bone != null);
            Assert.Throws<NullReferenceException>(() => AnimatorUtility.DeoptimizeTransformHierarchy(null));
        }

        [Test]
        public void UseDefaultValuesIsAFlagOverAnInteger()
        {
            var limit = new HumanLimit();
            limit.useDefaultValues = true;
            FieldInfo flag = typeof(HumanLimit).GetField("m_UseDefaultValues", BindingFlags.NonPublic | BindingFlags.Instance);
            Assert.AreEqual(1, flag.GetValue(limit));
            object boxed = limit;
            flag.SetValue(boxed, 7);
            Assert.IsTrue(((HumanLimit)boxed).useDefaultValues);
        }

        // The 15 required bones of a T-pose humanoid below "rig": human name, parent's, local position.
        static readonly object[][] kRig = {
            new object[] {"Hips", "", new Vector3(0f, 1f, 0f)},
            new object[] {"LeftUpperLeg", "Hips", new Vector3(-0.1f, -0.05f, 0f)},
            new object[] {"LeftLowerLeg", "LeftUpperLeg", new Vector3(0f, -0.45f, 0f)},
            new object[] {"LeftFoot", "LeftLowerLeg", new Vector3(0f, -0.4f, 0f)},
            new object[] {"RightUpperLeg", "Hips", new Vector3(0.1f, -0.05f, 0f)},
            new object[] {"RightLowerLeg", "RightUpperLeg", new Vector3(0f, -0.45f, 0f)},
            new object[] {"RightFoot", "RightLowerLeg", new Vector3(0f, -0.4f, 0f)},
            new object[] {"Spine", "Hips", new Vector3(0f, 0.1f, 0f)},
            new object[] {"Head", "Spine", new Vector3(0f, 0.55f, 0f)},
            new object[] {"LeftUpperArm", "Spine", new Vector3(-0.2f, 0.35f, 0f)},
            new object[] {"LeftLowerArm", "LeftUpperArm", new Vector3(-0.25f, 0f, 0f)},
            new object[] {"LeftHand", "LeftLowerArm", new Vector3(-0.25f, 0f, 0f)},
            new object[] {"RightUpperArm", "Spine", new Vector3(0.2f, 0.35f, 0f)},
            new object[] {"RightLowerArm", "RightUpperArm", new Vector3(0.25f, 0f, 0f)},
            new object[] {"RightHand", "RightLowerArm", new Vector3(0.25f, 0f, 0f)},
        };

        // A humanoid avatar whose left upper arm limits its muscles to +-5 degrees, with the limit's raw
        // default flag as given; the rotation its arm takes at the top of its range.
        Quaternion ArmAtFullRange(int useDefaultValues)
        {
            GameObject rig = Make("rig");
            var transforms = new Dictionary<string, Transform> {{"", rig.transform}};
            var human = new List<HumanBone>();
            var skeleton = new List<SkeletonBone> {new SkeletonBone {name = "rig", rotation = Quaternion.identity, scale = Vector3.one}};
            FieldInfo flag = typeof(HumanLimit).GetField("m_UseDefaultValues", BindingFlags.NonPublic | BindingFlags.Instance);
            foreach (object[] bone in kRig)
            {
                string name = (string)bone[0];
                GameObject made = Make(name, transforms[(string)bone[1]]);
                made.transform.localPosition = (Vector3)bone[2];
                transforms[name] = made.transform;
                object limit = new HumanLimit {min = new Vector3(-5f, -5f, -5f), max = new Vector3(5f, 5f, 5f)};
                if (name == "LeftUpperArm")
                    flag.SetValue(limit, useDefaultValues);
                else
                    flag.SetValue(limit, 1);
                human.Add(new HumanBone {boneName = name, humanName = name, limit = (HumanLimit)limit});
                skeleton.Add(new SkeletonBone {name = name, position = (Vector3)bone[2], rotation = Quaternion.identity, scale = Vector3.one});
            }
            var description = new HumanDescription {human = human.ToArray(), skeleton = skeleton.ToArray()};
            Avatar avatar = AvatarBuilder.BuildHumanAvatar(rig, description);
            Assert.IsTrue(avatar.isHuman);
            MethodInfo roll = typeof(Avatar).GetMethod("GetZYRoll", BindingFlags.NonPublic | BindingFlags.Instance);
            int leftUpperArm = Array.IndexOf(HumanTrait.BoneName, "LeftUpperArm");
            return (Quaternion)roll.Invoke(avatar, new object[] {leftUpperArm, Vector3.one});
        }

        [Test]
        public void TheBuilderUsesTheDefaultLimitsWheneverTheManagedFlagSaysSo()
        {
            Quaternion defaults = ArmAtFullRange(1);
            Quaternion modified = ArmAtFullRange(0);
            Assert.Less(Quaternion.Dot(defaults, modified), 0.999f, "five degrees is not the default range");
            Quaternion any = ArmAtFullRange(7);
            Assert.AreEqual(1f, Quaternion.Dot(defaults, any), 1e-6f, "7 reads as true on the managed side");
        }

        [Test]
        public void AnEmptyHumanDescriptionLogsAndGivesAnInvalidAvatar()
        {
            GameObject rig = Make("rig");
            LogCapture.Start();
            Avatar avatar = AvatarBuilder.BuildHumanAvatar(rig, new HumanDescription());
            string log = LogCapture.Stop();
            Assert.IsNotNull(avatar);
            Assert.IsFalse(avatar.isValid);
            StringAssert.Contains("AvatarBuilder 'rig'", log);
        }

        [Test]
        public void AGenericAvatarOfAHierarchy()
        {
            GameObject rig = Make("rig");
            Make("hips", rig.transform);
            Avatar avatar = AvatarBuilder.BuildGenericAvatar(rig, "hips");
            Assert.IsTrue(avatar.isValid);
            Assert.IsFalse(avatar.isHuman);
            Animator animator = rig.AddComponent<Animator>();
            animator.avatar = avatar;
            Assert.AreSame(avatar, animator.avatar);
        }

        [Test]
        public void MatchTargetChecksTheBodyPartAndStartsNothingOnAnIdleGenericAnimator()
        {
            Animator animator = MakeAnimator();
            Assert.IsFalse(animator.isMatchingTarget);
            Assert.AreEqual(Quaternion.identity, animator.targetRotation);
            var mask = new MatchTargetWeightMask(Vector3.one, 1f);
            LogCapture.Start();
            animator.MatchTarget(Vector3.one, Quaternion.identity, (AvatarTarget)9, mask, 0.1f);
            string log = LogCapture.Stop();
            StringAssert.Contains("Invalid Target Index", log);
            Assert.IsFalse(animator.isMatchingTarget);
            animator.InterruptMatchTarget();
            Assert.IsFalse(animator.isMatchingTarget);
        }

        [Test]
        public void RecorderAndBoneQueriesOfAGenericAnimator()
        {
            Animator animator = MakeAnimator();
            Assert.IsFalse(animator.isOptimizable);
            Assert.AreEqual(0f, animator.leftFeetBottomHeight);
            Assert.IsNull(animator.GetBoneTransform(17));
            Assert.IsFalse(animator.IsBoneTransform(animator.transform));
            Assert.AreEqual(-1f, animator.recorderStartTime);
            animator.recorderStartTime = 3f;
            Assert.AreEqual(-1f, animator.recorderStartTime, "the recorder keeps its own range");
            Assert.AreEqual(-1f, animator.playbackTime);
            animator.StartPlayback();
            animator.playbackTime = 2f;
            Assert.AreEqual(0f, animator.playbackTime, "nothing recorded to show");
            animator.StartRecording(5);
            animator.StopPlayback();
            Assert.AreEqual(-1f, animator.playbackTime);
        }

        [Test]
        public void AnOverrideListShowsADoubledClipOnceWithItsOverride()
        {
            var walk = new AnimationClip();
            walk.name = "walk";
            var run = new AnimationClip();
            run.name = "run";
            var sprint = new AnimationClip();
            try
            {
                var overrides = new AnimatorOverrideController();
                Assert.AreEqual(0, overrides.clips.Length, "no base controller");
                RuntimeAnimatorController controller = AnimatorHost.MakeControllerWithClips(new[] {walk, run, walk});
                overrides.runtimeAnimatorController = controller;
                Assert.AreSame(controller, overrides.runtimeAnimatorController);
                overrides["run"] = sprint;
                AnimationClipPair[] pairs = overrides.clips;
                Assert.AreEqual(2, pairs.Length);
                Assert.AreSame(walk, pairs[0].originalClip);
                Assert.IsNull(pairs[0].overrideClip);
                Assert.AreSame(run, pairs[1].originalClip);
                Assert.AreSame(sprint, pairs[1].overrideClip);
                Assert.AreSame(sprint, overrides[run]);
                Assert.IsNull(overrides["walk"], "no entry");
                Assert.IsNull(overrides["missing"]);
                overrides[run] = null;
                Assert.AreSame(run, overrides["run"], "an empty entry plays the original");
            }
            finally
            {
                NorvoEngine.Object.DestroyImmediate(walk);
                NorvoEngine.Object.DestroyImmediate(run);
                NorvoEngine.Object.DestroyImmediate(sprint);
            }
        }

        [Test]
        public void ADestroyedAnimatorRaisesNullReference()
        {
            Animator animator = MakeAnimator();
            NorvoEngine.Object.DestroyImmediate(animator);
            Assert.Throws<NullReferenceException>(() => animator.Play("Walk"));
            Assert.Throws<NullReferenceException>(() => animator.SetFloat("Speed", 1f));
            Assert.Throws<NullReferenceException>(() => { float unused = animator.speed; });
            Assert.Throws<NullReferenceException>(() => { float unused = animator.playbackTime; });
        }
    }
}

using System.Globalization;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace NorvoTests
{
    [TestFixture]
    public class AttachmentTests : PresentationFixture
    {
        // Group layers carry the suffix in their object names.
        const string kPart = "Hand" + CompositionLayer.kNameSuffix;
        CharacterAnimationController controller2;
        CharacterAnimation idle, wave;

        [SetUp]
        public void MakeCharacterAnimations()
        {
            GameObject holder = Make("Figure");
            controller2 = holder.AddComponent<CharacterAnimationController>();
            controller2.sortingOrder = 10;
            idle = AddClip("Idle", true);
            wave = AddClip("Wave", true, 40);
            controller2.PlayDefault(true);
            Step(1);
        }

        CharacterAnimation AddClip(string clipName, bool withPart, int partX = 0)
        {
            GameObject holder = Make(clipName, controller2.transform);
            holder.SetActive(false);
            CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(withPart ? "Hand" : "Other", partX);
            clip.playOnStart = false;
            holder.SetActive(true);
            controller2.AddClip(clip);
            controller2.RenameClip(clipName, clip);
            controller2.BuildClipTable();
            return clip;
        }

        // One group layer of that name, at x in the animation's units.
        static TextAsset Timeline(string layerName, int x)
        {
            string keyframe = "<keyframe frame=\"0\"><source><property name=\"position\" x=\"" + x +
                              "\" y=\"0\" z=\"0\"/>" +
                              "</source></keyframe>";
            string text = "<timeline><settings frameDuration=\"0.05\" frameCount=\"1\" duration=\"0.05\"/>" +
                          "<composition id=\"1\" width=\"64\" height=\"64\"><settings duration=\"0.05\" frameCount=\"1\"/>" +
                          "<layer type=\"composition\" id=\"2\" index=\"1\" parent=\"none\" width=\"8\" height=\"8\" " +
                          "name=\"" + layerName + "\" blend=\"Normal\" inPoint=\"0\" outPoint=\"0.05\">" + keyframe +
                          "</layer></composition><compositions><composition id=\"2\" width=\"8\" height=\"8\">" +
                          "<settings duration=\"0.05\" frameCount=\"1\"/></composition></compositions></timeline>";
            AssetBundle bundle = AssetBundle.CreateFromMemoryImmediate(
                Bundles.Make(new[] {"assets/timeline.xml"}, new[] {text}));
            var asset = (TextAsset)bundle.mainAsset;
            bundle.Unload(false);
            return asset;
        }

        GameObject MakeProp(string name)
        {
            GameObject prefab = Make(name);
            prefab.SetActive(false);
            MakeSprite<sp2dSprite>(name + " picture", MakeCollection(name, "Prop"), null).transform.SetParent(prefab.transform);
            prefab.AddComponent<MeshFilter>();
            prefab.AddComponent("MeshRenderer");
            return prefab;
        }

        AnimationPartAttachment Attach(GameObject prefab, bool inFront)
        {
            controller2.gameObject.SetActive(false);
            var attachment = controller2.gameObject.AddComponent<AnimationPartAttachment>();
            attachment.partName = kPart;
            attachment.prefab = prefab;
            attachment.offset = new Vector3(3, 4, 0);
            attachment.inFront = inFront;
            controller2.gameObject.SetActive(true);
            return attachment;
        }

        [Test]
        public void ASwitchMovesTheInstanceToTheSameElementOfTheNewAnimation()
        {
            AnimationPartAttachment attachment = Attach(MakeProp("Torch"), false);
            Transform instance = attachment.GetInstance();
            Assert.AreSame(idle.GetLayerObjectByName(kPart).transform, instance.parent);
            controller2.Play("Wave", true, true, false);
            Assert.AreSame(wave.GetLayerObjectByName(kPart).transform, instance.parent);
            Assert.AreEqual(new Vector3(3, 4, 0), instance.localPosition);

            CharacterAnimation plain = AddClip("Plain", false);
            controller2.Play("Plain", true, true, false);
            Assert.AreSame(wave.GetLayerObjectByName(kPart).transform, instance.parent,
                           "an animation without the element leaves the instance where it is");
            Assert.IsNotNull(plain);
        }

        [Test]
        public void BehindTheInstanceSortsOneBelowTheControllerEveryFrame()
        {
            AnimationPartAttachment attachment = Attach(MakeProp("Torch"), false);
            Renderer drawn = attachment.GetInstance().GetComponent<Renderer>();
            Assert.AreEqual(10, drawn.sortingOrder, "copied at enable");
            Step(1);
            Assert.AreEqual(9, drawn.sortingOrder);
            drawn.sortingOrder = 50;
            attachment.GetInstance().localPosition = Vector3.zero;
            Step(1);
            Assert.AreEqual(9, drawn.sortingOrder);
            Assert.AreEqual(new Vector3(3, 4, 0), attachment.GetInstance().localPosition);
        }

        [Test]
        public void APooledPrefabGoesBackToThePoolAndAnotherIsDestroyed()
        {
            GameObject pooled = MakeProp("Pooled");
            pool.Preload(pooled, 1);
            AnimationPartAttachment attachment = Attach(pooled, true);
            Transform fromPool = attachment.GetInstance();
            Assert.IsTrue(attachment.IsFromPool());
            attachment.enabled = false;
            Step(1);
            Assert.IsTrue(fromPool, "returned, not destroyed");
            Assert.IsFalse(fromPool.gameObject.activeSelf);
            Object.DestroyImmediate(attachment);

            AnimationPartAttachment plain = Attach(MakeProp("Plain"), true);
            Transform made = plain.GetInstance();
            Assert.IsFalse(plain.IsFromPool());
            plain.enabled = false;
            Step(1);
            Assert.IsFalse(made, "an instantiated copy is destroyed");
        }

        [Test]
        public void TheFollowerMovesWithEachSwitchOnlyWhileEnabled()
        {
            GameObject holder = Make("Follower");
            holder.SetActive(false);
            var follower = holder.AddComponent<AnimationPartFollower>();
            follower.animationController = controller2;
            follower.partName = kPart;
            follower.follower = Make("Prop").transform;
            holder.SetActive(true);
            Step(1);
            controller2.Play("Wave", true, true, false);
            Assert.AreSame(wave.GetLayerObjectByName(kPart).transform, follower.follower.parent);

            follower.enabled = false;
            controller2.Play("Idle", true, true, false);
            Assert.AreSame(wave.GetLayerObjectByName(kPart).transform, follower.follower.parent, "not listening");
            follower.enabled = true;
            controller2.Play("Wave", true, true, false);
            controller2.Play("Idle", true, true, false);
            Assert.AreSame(idle.GetLayerObjectByName(kPart).transform, follower.follower.parent);
            Object.DestroyImmediate(follower);
            controller2.Play("Wave", true, true, false);
            Assert.AreSame(idle.GetLayerObjectByName(kPart).transform, follower.follower.parent, "gone: not listening");
        }

        [Test]
        public void TheColliderFollowsThePartAtWorldDepthZero()
        {
            controller2.transform.position = new Vector3(100, 0, 5);
            controller2.gameObject.SetActive(false);
            var box = controller2.gameObject.AddComponent<BoxCollider>();
            var follow = controller2.gameObject.AddComponent<AnimationPartCollider>();
            follow.partName = kPart;
            follow.centerOffset = new Vector3(0, 10, 0);
            controller2.gameObject.SetActive(true);
            Step(1);
            Vector3 atIdle = box.center;
            Assert.AreEqual(-5f, atIdle.z, 1e-4f, "the box sits at world depth 0");
            controller2.Play("Wave", true, true, false);
            Step(1);
            Vector3 atWave = box.center;
            Vector3 moved = wave.GetLayerObjectByName(kPart).transform.position -
                            idle.GetLayerObjectByName(kPart).transform.position;
            Assert.Greater(moved.magnitude, 1f, "the two animations hold the part in different places");
            Assert.AreEqual(moved.x, atWave.x - atIdle.x, 1e-3f);
            Assert.AreEqual(moved.y, atWave.y - atIdle.y, 1e-3f);
        }

        [Test]
        public void AFlatTouchAreaFollowsThePartToo()
        {
            controller2.transform.position = new Vector3(100, 0, 5);
            controller2.gameObject.SetActive(false);
            var box = controller2.gameObject.AddComponent<BoxCollider2D>();
            box.size = new Vector2(30, 40);
            var follow = controller2.gameObject.AddComponent<AnimationPartCollider>();
            follow.partName = kPart;
            follow.centerOffset = new Vector3(0, 10, 0);
            controller2.gameObject.SetActive(true);
            Vector3 idlePart = controller2.transform.InverseTransformPoint(idle.GetLayerObjectByName(kPart).transform.position);
            Assert.AreEqual(idlePart.x, box.center.x, 1e-3f, "put on the part as it is enabled");
            Assert.AreEqual(idlePart.y + 10f, box.center.y, 1e-3f);
            controller2.Play("Wave", true, true, false);
            Step(1);
            Vector3 wavePart = controller2.transform.InverseTransformPoint(wave.GetLayerObjectByName(kPart).transform.position);
            Assert.Greater(Mathf.Abs(wavePart.x - idlePart.x), 1f, "the two animations hold the part in different places");
            Assert.AreEqual(wavePart.x, box.center.x, 1e-3f);
            Assert.AreEqual(wavePart.y + 10f, box.center.y, 1e-3f);
            Assert.AreEqual(new Vector2(30, 40), box.size, "only the centre moves");
        }

        [Test]
        public void AnAttachedEffectSortsOneInFrontOfItsAnimationAtItsPoint()
        {
            idle.SetSortingOrder(20);
            Transform point = Make("Point", idle.transform).transform;
            GameObject pooled = MakeProp("Spark");
            pool.Preload(pooled, 1);
            idle.gameObject.SetActive(false);
            var effect = idle.gameObject.AddComponent<AttachedEffect>();
            effect.attachPoint = point;
            effect.prefab = pooled;
            effect.localOffset = new Vector3(1, 2, 0);
            effect.inFront = true;
            idle.gameObject.SetActive(true);
            Assert.AreSame(idle, effect.GetTimelineAnimation(), "taken from its own object");
            Renderer drawn = point.GetComponentInChildren<Renderer>();
            Assert.IsNotNull(drawn);
            Assert.AreEqual(new Vector3(1, 2, 0), drawn.transform.localPosition);
            Step(1);
            Assert.AreEqual(21, drawn.sortingOrder);
            effect.enabled = false;
            Step(1);
            Assert.IsFalse(drawn.gameObject.activeSelf, "back in the pool");
        }
    }
}

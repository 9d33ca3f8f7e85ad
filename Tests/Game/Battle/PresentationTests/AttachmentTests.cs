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
            wave = AddClip("Wave", true);
            controller2.PlayDefault(true);
            Step(1);
        }

        CharacterAnimation AddClip(string clipName, bool withPart)
        {
            GameObject holder = Make(clipName, controller2.transform);
            holder.SetActive(false);
            CharacterAnimation clip = holder.AddComponent<CharacterAnimation>();
            clip.timelineAsset = Timeline(withPart ? "Hand" : "Other");
            clip.playOnStart = false;
            holder.SetActive(true);
            controller2.AddClip(clip);
            controller2.RenameClip(clipName, clip);
            controller2.BuildClipTable();
            return clip;
        }

        static TextAsset Timeline(string layerName)
        {
            string keyframe = "<keyframe frame=\"0\"><source><property name=\"position\" x=\"0\" y=\"0\" z=\"0\"/>" +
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
    }
}

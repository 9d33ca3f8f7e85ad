using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;
using T = NorvoTests.TimelineText;

namespace NorvoTests
{
    [TestFixture]
    public class CharacterControllerTests : CharacterFixture
    {
        GameObject holder;

        CharacterAnimationController MakeController<C>(string idleLayer, string attackLayer)
            where C : CharacterAnimationController
        {
            holder = Make("Hero");
            CharacterAnimation idle = MakeCharacter<CharacterAnimation>(
                T.Document(0.04f, 6, T.Footage(1, idleLayer, T.Moving(6))), "idle", holder.transform);
            CharacterAnimation attack = MakeCharacter<CharacterAnimation>(
                T.Document(0.04f, 6, T.Footage(1, attackLayer, T.Moving(6))), "attack", holder.transform);
            holder.SetActive(false);
            var controller = holder.AddComponent<C>();
            controller.clips.Add(new CompClipEntry { animation = idle, name = "idle", wrapMode = 1, isDefault = true });
            controller.clips.Add(new CompClipEntry { animation = attack, name = "attack", wrapMode = 0 });
            holder.SetActive(true);
            controller.ValidateClips();
            return controller;
        }

        [Test]
        public void AFacingFlipCountsOnceAndTurnsBack()
        {
            CharacterAnimationController controller = MakeController<CharacterAnimationController>("red", "green");
            controller.SetFacingFlipped(true);
            controller.SetFacingFlipped(true);
            Assert.AreEqual(180f, holder.transform.localEulerAngles.y, 1e-3f);
            Assert.AreEqual(-1f, controller.GetDepthSign());
            Assert.AreEqual(-1f, controller.GetActiveAnimation().GetDepthSign());
            controller.SetFacingFlipped(false);
            Assert.AreEqual(0f, holder.transform.localEulerAngles.y, 1e-3f);
            Assert.AreEqual(1f, controller.GetDepthSign());
        }

        [Test]
        public void AnIgnoredPlayStillPushesTheSettings()
        {
            CharacterAnimationController controller = MakeController<CharacterAnimationController>("red", "green");
            controller.Play("attack", false, false, false);
            CharacterAnimation attack = controller.GetActiveAnimation();
            controller.sortingOrder = 12;
            controller.depthOffset = 0.25f;
            controller.Play("idle", false, true, false);
            Assert.AreEqual("attack", controller.CurrentClip.name, "refused");
            Assert.AreEqual(12, attack.GetSortingOrder());
            Assert.AreEqual(0.25f, attack.depthOffset);
        }

        [Test]
        public void SettingsFollowTheSwitchToTheNewClip()
        {
            CharacterAnimationController controller = MakeController<CharacterAnimationController>("red", "green");
            controller.SetSortingOrder(5);
            controller.SetSortingLayerName("Characters");
            controller.Play("attack", false, true, false);
            CharacterAnimation attack = controller.GetActiveAnimation();
            Assert.AreSame(controller.GetClip("attack").animation, attack);
            Assert.AreEqual(5, attack.GetSortingOrder());
            Assert.AreEqual("Characters", attack.sortingLayerName);
        }

        [Test]
        public void APartsControllerSwitchesOnlyOnForceOrAnotherClip()
        {
            CharacterAnimationController controller = MakeController<PartsAnimationController>("red", "green");
            int switches = 0;
            controller.ClipStarted += c => ++switches;
            controller.Play("idle", false, true, false);
            Assert.AreEqual(0, switches, "the current clip, not forced");
            controller.StopPlayback();
            controller.Play("idle", false, true, false);
            Assert.AreEqual(0, switches, "stopped, still the current clip");
            controller.Play("attack", false, true, false);
            Assert.AreEqual(1, switches);
            TimelineLayer idleLayer = controller.GetClip("idle").animation.LayerObjects[0];
            Assert.IsFalse(idleLayer.gameObject.activeSelf);
            Assert.IsNull(idleLayer.GetOwner(), "the old clip's parts hold no owner");
            controller.Play("idle", true, true, false);
            Assert.AreEqual(2, switches);
        }

        // A member whose resting look is its sprite (a layerless idle clip) and whose attack clip draws the
        // whole character: the sprite goes while the attack draws and comes back with the idle clip when the
        // attack ends; without the setting the sprite stays whatever plays.
        [TestCase(true, false)]
        [TestCase(false, true)]
        public void AStandInSpriteIsHiddenOnlyWhileAClipDrawsLayers(bool hideWhileDrawing, bool shownDuringAttack)
        {
            holder = Make("Hero");
            CharacterAnimation idle = MakeCharacter<CharacterAnimation>(T.Document(0.04f, 1, ""), "idle", holder.transform);
            CharacterAnimation attack = MakeCharacter<CharacterAnimation>(
                T.Document(0.04f, 6, T.Footage(1, "green", T.Moving(6))), "attack", holder.transform);
            GameObject look = Make("Look");
            look.transform.parent = holder.transform;
            holder.SetActive(false);
            var controller = holder.AddComponent<TintableAnimationController>();
            controller.sprite = look.AddComponent<sp2dSprite>();
            controller.hideSpriteWhileClipDraws = hideWhileDrawing;
            controller.clips.Add(new CompClipEntry { animation = idle, name = "idle", wrapMode = 1, isDefault = true });
            controller.clips.Add(new CompClipEntry { animation = attack, name = "attack", wrapMode = 0 });
            holder.SetActive(true);
            controller.ValidateClips();
            controller.PlayDefault(true);
            Assert.IsTrue(look.activeSelf, "the layerless idle clip shows the sprite");
            controller.Play("attack", false, true, false);
            Assert.AreEqual(shownDuringAttack, look.activeSelf, "while the attack draws");
            Frames.Run(12, 0.04f);
            Assert.AreEqual("idle", controller.CurrentClip.name, "the attack ended");
            Assert.IsTrue(look.activeSelf, "back with the idle clip");
        }

        [Test]
        public void AnAttachmentSortsBehindAndHidesWhileTheClipLacksItsLayer()
        {
            GameObject prefab = Make("Spark");
            prefab.AddComponent<MeshFilter>();
            prefab.AddComponent("MeshRenderer");
            prefab.SetActive(false);
            GameObject poolObject = Make("Pool");
            poolObject.SetActive(false);
            var pool = poolObject.AddComponent<ObjectPool>();
            pool.preloads.Add(new PoolPreloadEntry { prefab = prefab, count = 1 });
            poolObject.SetActive(true);

            CharacterAnimationController controller = MakeController<CharacterAnimationController>("red", "green");
            controller.SetSortingOrder(10);
            controller.Play("idle", true, true, false);
            var attachment = holder.AddComponent<LayerAttachment>();
            attachment.prefab = prefab;
            attachment.layerName = "red";
            attachment.behind = true;
            Frames.Run(1);
            Renderer attached = attachment.attached;
            Assert.IsNotNull(attached);
            Assert.AreEqual(9, attached.sortingOrder);
            Assert.IsTrue(attached.gameObject.activeSelf);
            controller.Play("attack", false, true, false);
            Frames.Run(1, 0.01f);
            Assert.IsFalse(attached.gameObject.activeSelf, "the attack clip has no layer of that name");
            controller.Play("idle", false, true, false);
            Frames.Run(1, 0.01f);
            Assert.IsTrue(attached.gameObject.activeSelf);
            Assert.AreEqual(9, attached.sortingOrder);
            Object.DestroyImmediate(attached.gameObject);
        }
    }
}

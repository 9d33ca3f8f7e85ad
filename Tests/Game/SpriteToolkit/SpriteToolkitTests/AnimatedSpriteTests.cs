using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;
using WrapMode = SpriteToolkit.sp2dSpriteAnimationClip.WrapMode;

namespace NorvoTests
{
    // The legacy animated sprite forwards to an animator it makes on first use.
    [TestFixture]
    public class AnimatedSpriteTests : AnimationFixture
    {
        sp2dAnimatedSprite MakeAnimatedSprite(sp2dSpriteAnimationLibrary library, int clipId)
        {
            GameObject holder = Make("Legacy");
            sp2dAnimatedSprite sprite = sp2dAnimatedSprite.AddComponent(holder, library, clipId);
            sprite.legacyClipId = clipId;
            return sprite;
        }

        [Test]
        public void ANewAnimatorTakesTheLegacySettings()
        {
            sp2dSpriteAnimationClip walk = Clip("walk", 3, WrapMode.Loop);
            walk.frames[0].spriteId = 5;
            sp2dSpriteAnimationLibrary library = Library(Clip("idle", 1, WrapMode.Loop), walk);
            sp2dAnimatedSprite sprite = MakeAnimatedSprite(library, 1);
            Assert.AreEqual(5, sprite.spriteId, "frame 0 of the clip shown at once");
            sprite.legacyPlayAutomatically = true;
            sp2dSpriteAnimator animator = sprite.GetAnimator();
            Assert.AreSame(library, animator.library);
            Assert.AreEqual(1, animator.defaultClipId);
            Assert.IsTrue(animator.playAutomatically);
            Assert.AreSame(animator, sprite.GetAnimator(), "made once");
            sprite.Play();
            Assert.IsTrue(sprite.IsPlayingClip(walk));
            sprite.UpdateAnimation(2f);
            Assert.AreEqual(2, sprite.spriteId);
        }

        [Test]
        public void AnExistingAnimatorKeepsItsLibraryAndClip()
        {
            sp2dSpriteAnimationLibrary own = Library(Clip("own", 2, WrapMode.Loop));
            sp2dSpriteAnimationLibrary legacy = Library(Clip("legacy", 2, WrapMode.Loop));
            GameObject holder = Make("Legacy");
            sp2dAnimatedSprite sprite = sp2dAnimatedSprite.AddComponent(holder, legacy, 0);
            var existing = holder.AddComponent<sp2dSpriteAnimator>();
            existing.library = own;
            existing.defaultClipId = 3;
            sprite.legacyClipId = 0;
            Assert.AreSame(existing, sprite.GetAnimator());
            Assert.AreSame(own, existing.library);
            Assert.AreEqual(3, existing.defaultClipId);
        }

        [Test]
        public void TheOldCallbacksGetTheClipIdAndTheFrame()
        {
            sp2dSpriteAnimationClip jump = Clip("jump", 2, WrapMode.Once, 1f, true);
            sp2dAnimatedSprite sprite = MakeAnimatedSprite(Library(Clip("idle", 1, WrapMode.Loop), jump), 1);
            sprite.clipCompletedCallback = (s, id) => happened.Add("completed " + id);
            sprite.frameEventCallback = (s, clip, frame, index) => happened.Add("frame " + index + " " + frame.spriteId);
            sprite.HookCallbacks();
            sprite.Play("jump");
            sprite.UpdateAnimation(5f);
            CollectionAssert.AreEqual(new string[] { "frame 0 0", "frame 1 1", "completed 1" }, happened);
            sprite.UnhookCallbacks();
            Assert.IsNull(sprite.GetAnimator().ClipCompleted);
            Assert.IsNull(sprite.GetAnimator().FrameEventReached);
        }

        [Test]
        public void PlayWithoutADefaultClipDoesNothing()
        {
            sp2dAnimatedSprite sprite = MakeAnimatedSprite(Library(Clip("idle", 2, WrapMode.Loop)), 0);
            sprite.SetDefaultClipId(4);
            LogCapture.Start();
            sprite.Play();
            sprite.Play(1f);
            sprite.PlayFromFrame(1);
            Assert.AreEqual("", LogCapture.Stop());
            Assert.IsFalse(sprite.IsPlaying());
        }

        [Test]
        public void TheBoxColliderAnswerIsTheSpritesOwn()
        {
            sp2dAnimatedSprite sprite = MakeAnimatedSprite(Library(Clip("idle", 2, WrapMode.Loop)), 0);
            Assert.IsFalse(sprite.NeedBoxCollider());
            sprite.needBoxCollider = true;
            Assert.IsTrue(sprite.NeedBoxCollider());
        }
    }
}

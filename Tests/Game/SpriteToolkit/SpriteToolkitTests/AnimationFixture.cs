using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    // Clips whose frame i shows sprite i of one collection, on an animator that records what it shows
    // and raises; the global pause is cleared after every test.
    public class AnimationFixture : ToolkitFixture
    {
        protected sp2dSpriteCollectionData frameSprites;
        protected readonly List<string> happened = new List<string>();

        public class RecordingAnimator : sp2dSpriteAnimator
        {
            public readonly List<int> shown = new List<int>();

            public override void ShowSprite(sp2dSpriteCollectionData collection, int spriteId)
            {
                shown.Add(spriteId);
                base.ShowSprite(collection, spriteId);
            }
        }

        [NUnit.Framework.SetUp]
        public void MakeFrameSprites()
        {
            happened.Clear();
            frameSprites = MakeCollection("Frames", 8);
        }

        [NUnit.Framework.TearDown]
        public void ClearGlobalPause() { sp2dSpriteAnimator.AllPaused = false; }

        protected sp2dSpriteAnimationClip Clip(string clipName, int count, sp2dSpriteAnimationClip.WrapMode mode,
                                               float fps = 1f, bool events = false)
        {
            var clip = new sp2dSpriteAnimationClip();
            clip.name = clipName;
            clip.wrapMode = mode;
            clip.fps = fps;
            clip.frames = new sp2dSpriteAnimationFrame[count];
            for (int i = 0; i < count; ++i)
            {
                clip.frames[i] = new sp2dSpriteAnimationFrame();
                clip.frames[i].collection = frameSprites;
                clip.frames[i].spriteId = i;
                clip.frames[i].hasEvent = events;
            }
            return clip;
        }

        protected sp2dSpriteAnimationLibrary Library(params sp2dSpriteAnimationClip[] clips)
        {
            var library = Make("Library").AddComponent<sp2dSpriteAnimationLibrary>();
            library.clips = clips;
            return library;
        }

        // An animator on a plain sprite, recording events and completions into happened.
        protected RecordingAnimator MakeAnimator(sp2dSpriteAnimationLibrary library = null)
        {
            GameObject holder = Make("Animated");
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            sp2dSprite.AddComponent(holder, frameSprites, 7);
            var animator = holder.AddComponent<RecordingAnimator>();
            animator.library = library;
            animator.FrameEventReached = (a, clip, frame) => happened.Add("event " + frame);
            animator.ClipCompleted = (a, clip) => happened.Add("completed " + (clip != null ? clip.name : "none"));
            return animator;
        }

        protected static int Shown(sp2dSpriteAnimator animator) { return animator.GetSprite().spriteId; }

        protected static int Count(string log, string part)
        {
            return log.Split(new string[] { part }, System.StringSplitOptions.None).Length - 1;
        }
    }
}

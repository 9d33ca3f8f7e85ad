using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // The animated sprite of the older asset format: a plain sprite that forwards every animation
    // request to the sp2dSpriteAnimator of its object, made on first use from the old settings. An
    // animator already on the object keeps its own library and clip.
    public class sp2dAnimatedSprite : sp2dSprite
    {
        public sp2dSpriteAnimator animator;
        public sp2dSpriteAnimationLibrary legacyLibrary;
        public Action<sp2dAnimatedSprite, int> clipCompletedCallback;
        public Action<sp2dAnimatedSprite, sp2dSpriteAnimationClip, sp2dSpriteAnimationFrame, int> frameEventCallback;
        public int legacyClipId;
        public bool legacyPlayAutomatically;
        public bool needBoxCollider;

        public override bool NeedBoxCollider() { return needBoxCollider; }

        void EnsureAnimator()
        {
            if (animator)
                return;
            animator = GetComponent<sp2dSpriteAnimator>();
            if (animator)
                return;
            animator = gameObject.AddComponent<sp2dSpriteAnimator>();
            animator.library = legacyLibrary;
            animator.defaultClipId = legacyClipId;
            animator.playAutomatically = legacyPlayAutomatically;
        }

        // Engine hook at start-up: the animator exists before the first frame.
        void Start() { InitAnimator(); }

        public void InitAnimator() { EnsureAnimator(); }

        public sp2dSpriteAnimator GetAnimator()
        {
            EnsureAnimator();
            return animator;
        }

        public sp2dSpriteAnimationLibrary GetLibrary() { return GetAnimator().library; }
        public void SetLibrary(sp2dSpriteAnimationLibrary value) { GetAnimator().library = value; }
        public int GetDefaultClipId() { return GetAnimator().defaultClipId; }
        public void SetDefaultClipId(int value) { GetAnimator().defaultClipId = value; }
        public static bool GetAllPaused() { return sp2dSpriteAnimator.AllPaused; }
        public static void SetAllPaused(bool value) { sp2dSpriteAnimator.AllPaused = value; }
        public bool GetPaused() { return GetAnimator().Paused; }
        public void SetPaused(bool value) { GetAnimator().Paused = value; }

        public void Play()
        {
            sp2dSpriteAnimationClip clip = GetAnimator().GetDefaultClip();
            if (clip != null)
                animator.Play(clip);
        }

        public void Play(float clipStartTime)
        {
            sp2dSpriteAnimationClip clip = GetAnimator().GetDefaultClip();
            if (clip != null)
                animator.PlayFrom(clip, clipStartTime);
        }

        public void PlayFromFrame(int frame)
        {
            sp2dSpriteAnimationClip clip = GetAnimator().GetDefaultClip();
            if (clip != null)
                animator.PlayFromFrame(clip, frame);
        }

        public void Play(string clipName) { GetAnimator().Play(clipName); }
        public void Play(string clipName, float clipStartTime) { GetAnimator().PlayFrom(clipName, clipStartTime); }
        public void Play(sp2dSpriteAnimationClip clip, float clipStartTime) { GetAnimator().PlayFrom(clip, clipStartTime); }

        public void Play(sp2dSpriteAnimationClip clip, float clipStartTime, float overrideFps)
        {
            GetAnimator().Play(clip, clipStartTime, overrideFps);
        }

        public void PlayFromFrame(string clipName, int frame) { GetAnimator().PlayFromFrame(clipName, frame); }
        public void Stop() { GetAnimator().Stop(); }
        public void StopAndResetFrame() { GetAnimator().StopAndResetFrame(); }
        public bool IsPlaying() { return GetAnimator().Playing; }
        public bool IsPlaying(string clipName) { return GetAnimator().Playing; }
        public bool IsPlaying(sp2dSpriteAnimationClip clip) { return GetAnimator().Playing; }
        public bool IsPlayingClip(sp2dSpriteAnimationClip clip) { return GetAnimator().IsPlaying(clip); }
        public sp2dSpriteAnimationClip GetCurrentClip() { return GetAnimator().CurrentClip; }
        public float GetClipTimeSeconds() { return GetAnimator().ClipTimeSeconds; }
        public float GetClipFps() { return GetAnimator().ClipFps; }
        public void SetClipFps(float value) { GetAnimator().ClipFps = value; }
        public int GetClipIdByName(string clipName) { return GetAnimator().GetClipIdByName(clipName); }
        public sp2dSpriteAnimationClip GetClipByName(string clipName) { return GetAnimator().GetClipByName(clipName); }
        public static float GetDefaultFps() { return 0f; }
        public void Pause() { GetAnimator().Pause(); }
        public void Resume() { GetAnimator().Resume(); }
        public void SetFrame(int frame) { GetAnimator().SetFrame(frame); }
        public void SetFrame(int frame, bool fireEvent) { GetAnimator().SetFrame(frame, fireEvent); }
        public void UpdateAnimation(float deltaTime) { GetAnimator().Advance(deltaTime); }

        public void HookCallbacks()
        {
            GetAnimator().ClipCompleted = ClipCompletedAdapter;
            animator.FrameEventReached = FrameEventAdapter;
        }

        public void UnhookCallbacks()
        {
            GetAnimator().ClipCompleted = null;
            animator.FrameEventReached = null;
        }

        void ClipCompletedAdapter(sp2dSpriteAnimator source, sp2dSpriteAnimationClip clip)
        {
            if (clipCompletedCallback == null)
                return;
            int id = source.library ? source.library.GetClipIdByClip(clip) : -1;
            clipCompletedCallback(this, id);
        }

        void FrameEventAdapter(sp2dSpriteAnimator source, sp2dSpriteAnimationClip clip, int frame)
        {
            if (frameEventCallback != null)
                frameEventCallback(this, clip, clip.frames[frame], frame);
        }

        // Shows frame 0 of the library's clip; the library is stored, the clip id is not.
        public static sp2dAnimatedSprite AddComponent(GameObject target, sp2dSpriteAnimationLibrary library, int clipId)
        {
            sp2dSpriteAnimationClip clip = library ? library.GetClipById(clipId) : null;
            if (clip == null || clip.frames[0] == null || !clip.frames[0].collection)
            {
                Debug.LogError("Animated sprite: no clip of id '" + clipId + "' with a first frame in its library");
                return null;
            }
            var sprite = target.AddComponent<sp2dAnimatedSprite>();
            sprite.SetSpriteFromCollection(clip.frames[0].collection, clip.frames[0].spriteId);
            sprite.legacyLibrary = library;
            return sprite;
        }
    }
}

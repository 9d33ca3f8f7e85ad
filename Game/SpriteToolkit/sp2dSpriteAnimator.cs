using System;
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace SpriteToolkit
{
    // Plays the clips of a library on the sprite of the same game object. The position in the clip is
    // kept in frames (clipTime); the sprite is switched only when the shown frame changes. Frame events
    // and ClipCompleted run synchronously inside Play, Advance and SetFrame, on the main thread; a handler
    // may call back into the animator (Advance raises ClipCompleted as its very last action).
    //
    //   var animator = sp2dSpriteAnimator.AttachTo(hero, library, 0);
    //   animator.ClipCompleted = (a, clip) => a.Play("idle");
    //   animator.Play("walk");
    public class sp2dSpriteAnimator : MonoBehaviour
    {
        [Flags]
        public enum State
        {
            Playing = 1,
            Paused = 2,
        }

        const string kMissingClipSuffix = "' in the animator's library";

        public sp2dSpriteAnimationLibrary library;
        public int defaultClipId;
        public bool playAutomatically;

        public Action<sp2dSpriteAnimator, sp2dSpriteAnimationClip> ClipCompleted;
        public Action<sp2dSpriteAnimator, sp2dSpriteAnimationClip, int> FrameEventReached;

        sp2dSpriteAnimationClip currentClip;
        sp2dBaseSprite sprite;
        float clipTime;
        float clipFps = -1.0f;
        int previousFrame = -1;
        State state;

        // The last looped step's whole frames, frame count and frame (t mod n); a count of 0 is none.
        int loopedWholeFrames;
        int loopedFrameCount;
        int loopedFrame;

        // Shared by every animator: 0 or Paused.
        static State globalState;
        // The first time in frames whose whole part does not fit an int32 (2^31).
        const float kWholeFramesLimit = 2147483648f;

        // Start-up: an object without a sprite disables the animator; then the default clip, if asked.
        protected virtual void Start()
        {
            if (!GetSprite())
            {
                enabled = false;
                return;
            }
            if (playAutomatically)
                Play(GetDefaultClip());
        }

        // The per-frame step; the toolkit UI's animator feeds its own time here instead.
        protected virtual void Update() { Advance(Time.deltaTime); }

        public sp2dSpriteAnimationLibrary Library
        {
            get { return library; }
            set { library = value; }
        }

        public int DefaultClipId
        {
            get { return defaultClipId; }
            set { defaultClipId = value; }
        }

        public static bool AllPaused
        {
            get { return (globalState & State.Paused) != 0; }
            set { globalState = value ? State.Paused : 0; }
        }

        public bool Paused
        {
            get { return (state & State.Paused) != 0; }
            set
            {
                if (value)
                    state |= State.Paused;
                else
                    state &= ~State.Paused;
            }
        }

        public bool Playing { get { return (state & State.Playing) != 0; } }

        public sp2dSpriteAnimationClip CurrentClip { get { return currentClip; } }

        public static float DefaultFps { get { return 0.0f; } }

        public float ClipTimeSeconds
        {
            get
            {
                if (clipFps > 0)
                    return clipTime / clipFps;
                return currentClip != null && currentClip.fps > 0 ? clipTime / currentClip.fps : 0f;
            }
        }

        public float ClipFps
        {
            get { return clipFps; }
            set
            {
                if (currentClip != null)
                    clipFps = value > 0 ? value : ClipRate(currentClip);
            }
        }

        public bool IsPlaying(string clipName)
        {
            return Playing && currentClip != null && currentClip.name == clipName;
        }

        public bool IsPlaying(sp2dSpriteAnimationClip clip) { return Playing && currentClip != null && currentClip == clip; }

        public void Play()
        {
            if (currentClip == null)
                currentClip = GetDefaultClip();
            Play(currentClip);
        }

        public void Play(string clipName) { Play(FindClipOrLog(clipName)); }

        public void Play(sp2dSpriteAnimationClip clip) { Play(clip, 0, 0); }

        public void PlayFrom(float clipStartTime)
        {
            if (currentClip == null)
                currentClip = GetDefaultClip();
            PlayFrom(currentClip, clipStartTime);
        }

        public void PlayFrom(string clipName, float clipStartTime)
        {
            sp2dSpriteAnimationClip clip = GetClipByName(clipName);
            if (clip == null)
                ReportMissingClip(clipName);
            else
                PlayFrom(clip, clipStartTime);
        }

        public void PlayFrom(sp2dSpriteAnimationClip clip, float clipStartTime) { Play(clip, clipStartTime, 0); }

        public void PlayFromFrame(int frame)
        {
            if (currentClip == null)
                currentClip = GetDefaultClip();
            PlayFromFrame(currentClip, frame);
        }

        public void PlayFromFrame(string clipName, int frame) { PlayFromFrame(FindClipOrLog(clipName), frame); }

        // Just past the frame's start, so that truncation lands on it; a clip without a rate starts at 0.
        public void PlayFromFrame(sp2dSpriteAnimationClip clip, int frame)
        {
            if (clip == null)
            {
                Play(null, 0, 0);
                return;
            }
            float rate = ClipRate(clip);
            PlayFrom(clip, rate > 0 ? (frame + 0.001f) / rate : 0f);
        }

        // clipStartTime in seconds, overrideFps in frames per second (used when above 0).
        public void Play(sp2dSpriteAnimationClip clip, float clipStartTime, float overrideFps)
        {
            if (clip == null || clip.FrameCount == 0)
            {
                if (clip == null)
                    Debug.LogError("Sprite animator '" + name + "': asked to play without a clip");
                else
                    Debug.LogError("Sprite animator '" + name + "': clip '" + clip.name +
                                   "' has no frames; asked to play without a clip");
                FinishClip();
                state &= ~State.Playing;
                return;
            }
            float rate = overrideFps > 0 ? overrideFps : ClipRate(clip);
            if (clipStartTime == 0 && IsPlaying(clip))
            {
                clipFps = rate;
                return;
            }
            state |= State.Playing;
            currentClip = clip;
            clipFps = rate;
            int count = clip.FrameCount;
            switch (clip.wrapMode)
            {
            case sp2dSpriteAnimationClip.WrapMode.Single:
                JumpToClipTime(clip, 0);
                state &= ~State.Playing;
                return;
            case sp2dSpriteAnimationClip.WrapMode.RandomFrame:
            case sp2dSpriteAnimationClip.WrapMode.RandomLoop:
                JumpToClipTime(clip, NorvoEngine.Random.Range(0, count));
                if (clip.wrapMode == sp2dSpriteAnimationClip.WrapMode.RandomFrame)
                {
                    previousFrame = -1;
                    state &= ~State.Playing;
                }
                return;
            }
            float position = clipStartTime * clipFps;
            if (clip.wrapMode == sp2dSpriteAnimationClip.WrapMode.Once && position >= count)
            {
                JumpToClipTime(clip, count - 1);
                state &= ~State.Playing;
                return;
            }
            JumpToClipTime(clip, position);
            clipTime = position;
        }

        public void Stop() { state &= ~State.Playing; }

        public void StopAndResetFrame()
        {
            if (currentClip != null && currentClip.FrameCount > 0)
                ShowFrameSprite(currentClip.frames[0]);
            Stop();
        }

        public void Pause() { Paused = true; }

        public void Resume() { Paused = false; }

        public int CurrentFrame
        {
            get
            {
                if (currentClip == null || currentClip.FrameCount == 0)
                    return 0;
                int n = currentClip.FrameCount, t = WholeFrames(clipTime);
                switch (currentClip.wrapMode)
                {
                case sp2dSpriteAnimationClip.WrapMode.Loop:
                case sp2dSpriteAnimationClip.WrapMode.RandomLoop:
                    return t % n;
                case sp2dSpriteAnimationClip.WrapMode.LoopSection:
                    return SectionFrame(t, n, LoopStart(currentClip));
                case sp2dSpriteAnimationClip.WrapMode.Once:
                    return Math.Min(t, n);
                case sp2dSpriteAnimationClip.WrapMode.PingPong:
                    return PingPongFrame(t, n);
                case sp2dSpriteAnimationClip.WrapMode.Single:
                    return 0;
                default:
                    Debug.LogError("Sprite animator '" + name + "': clip '" + currentClip.name + "' of wrap mode " +
                                   currentClip.wrapMode + " has no current frame; the looped frame is given");
                    return t % n;
                }
            }
        }

        public void SetFrame(int frame) { SetFrame(frame, true); }

        // Shows a frame without moving the clip's time; a negative frame shows frame 0 without its event.
        public void SetFrame(int frame, bool fireEvent)
        {
            if (currentClip == null)
                currentClip = GetDefaultClip();
            if (currentClip == null || currentClip.FrameCount == 0)
                return;
            int f = frame > 0 ? frame % currentClip.FrameCount : 0;
            ShowFrame(f);
            if (fireEvent && frame >= 0)
                FireFrameEvents(f - 1, f, 1);
        }

        public sp2dSpriteAnimationClip GetDefaultClip() { return GetClipById(defaultClipId); }

        public sp2dSpriteAnimationClip GetClipById(int id) { return library ? library.GetClipById(id) : null; }

        public sp2dSpriteAnimationClip GetClipByName(string clipName)
        {
            return library ? library.GetClipByName(clipName) : null;
        }

        public int GetClipIdByName(string clipName) { return library ? library.GetClipIdByName(clipName) : -1; }

        public sp2dSpriteAnimationClip FindClipOrLog(string clipName)
        {
            if (!library)
            {
                Debug.LogError("Sprite animator '" + name + "' has no clip library");
                return null;
            }
            sp2dSpriteAnimationClip clip = library.GetClipByName(clipName);
            if (clip == null)
                Debug.LogError("Sprite animator: no clip named '" + clipName + kMissingClipSuffix);
            return clip;
        }

        public void ReportMissingClip(string clipName)
        {
            Debug.LogError("Sprite animator: cannot play from a time, no clip named '" + clipName + kMissingClipSuffix);
        }

        public void ReportBadClipId(int id) { LogBadClipId(id); }

        static void LogBadClipId(int id) { Debug.LogError("Sprite animator: no clip of id '" + id + kMissingClipSuffix); }

        public virtual sp2dBaseSprite GetSprite()
        {
            if (!sprite)
            {
                sprite = GetComponent<sp2dBaseSprite>();
                if (!sprite)
                    Debug.LogError("Sprite animator '" + name + "': its object has no sprite to animate");
            }
            return sprite;
        }

        public virtual void ShowSprite(sp2dSpriteCollectionData collection, int spriteId)
        {
            sp2dBaseSprite target = GetSprite();
            if (!target)
                return;
            if (!collection)
            {
                Debug.LogError("Sprite animator '" + name + "': a frame without a sprite collection is skipped");
                return;
            }
            target.SetSpriteFromCollection(collection, spriteId);
        }

        // Adds an animator to an object that carries a sprite and shows frame 0 of the library's clip.
        public static sp2dSpriteAnimator AttachTo(GameObject target, sp2dSpriteAnimationLibrary clipLibrary, int clipId)
        {
            sp2dSpriteAnimationClip clip = clipLibrary ? clipLibrary.GetClipById(clipId) : null;
            if (clip == null || clip.frames[0] == null)
            {
                LogBadClipId(clipId);
                return null;
            }
            var animator = target.AddComponent<sp2dSpriteAnimator>();
            animator.library = clipLibrary;
            animator.ShowFrameSprite(clip.frames[0]);
            return animator;
        }

        // Every playing animator runs this each frame, and most frames hold the frame shown: the clip and
        // its frames are read once, and a looped frame that did not change leaves at once (it shows
        // nothing and passes no frame's event). That exit is kept small and free of calls, so that the
        // runtime holds its values in registers; the other steps run out of line.
        public void Advance(float deltaTime)
        {
            sp2dSpriteAnimationClip clip = currentClip;
            if ((state | globalState) != State.Playing || clip == null)
                return;
            sp2dSpriteAnimationFrame[] frames = clip.frames;
            if (frames == null || frames.Length == 0)
                return;
            float time = clipTime + deltaTime * clipFps;
            clipTime = time;
            // Whole frames, truncated; a negative or undefined time is frame 0 (as WholeFrames).
            int t = time > 0 ? (time < kWholeFramesLimit ? (int)time : int.MaxValue) : 0;
            sp2dSpriteAnimationClip.WrapMode mode = clip.wrapMode;
            if (mode != sp2dSpriteAnimationClip.WrapMode.Loop && mode != sp2dSpriteAnimationClip.WrapMode.RandomLoop)
            {
                AdvanceUnlooped(clip, mode, t, frames.Length);
                return;
            }
            int n = frames.Length;
            // t mod n, remembered for the last t and n: most steps stay within one whole frame.
            if (t != loopedWholeFrames || n != loopedFrameCount)
            {
                loopedFrame = t % n;
                loopedWholeFrames = t;
                loopedFrameCount = n;
            }
            if (loopedFrame != previousFrame)
                AdvanceLooped(loopedFrame, n);
        }

        // The looped step that shows another frame: the frames passed since the one shown raise their
        // events, across the wrap when the clip went round.
        void AdvanceLooped(int f, int n)
        {
            int p = previousFrame;
            ShowFrame(f);
            if (f < p)
            {
                FireFrameEvents(p, n - 1, 1);
                FireFrameEvents(-1, f, 1);
            }
            else
                FireFrameEvents(p, f, 1);
        }

        void AdvanceUnlooped(sp2dSpriteAnimationClip clip, sp2dSpriteAnimationClip.WrapMode mode, int t, int n)
        {
            int p = previousFrame;
            switch (mode)
            {
            case sp2dSpriteAnimationClip.WrapMode.LoopSection:
            {
                int loopStart = LoopStart(clip);
                int f = SectionFrame(t, n, loopStart);
                ShowFrame(f);
                if (t < loopStart)
                    FireFrameEvents(p, f, 1);
                else if (p < loopStart)
                {
                    FireFrameEvents(p, loopStart - 1, 1);
                    FireFrameEvents(loopStart - 1, f, 1);
                }
                else if (f < p)
                {
                    FireFrameEvents(p, n - 1, 1);
                    FireFrameEvents(loopStart - 1, f, 1);
                }
                else
                    FireFrameEvents(p, f, 1);
                break;
            }
            case sp2dSpriteAnimationClip.WrapMode.Once:
                if (t >= n)
                {
                    ShowFrame(n - 1);
                    state &= ~State.Playing;
                    FireFrameEvents(p, n - 1, 1);
                    FinishClip();
                }
                else
                {
                    ShowFrame(t);
                    FireFrameEvents(p, t, 1);
                }
                break;
            case sp2dSpriteAnimationClip.WrapMode.PingPong:
            {
                int u = PingPongFrame(t, n);
                int direction = (n > 1 && t % (2 * n - 2) >= n) || u < p ? -1 : 1;
                ShowFrame(u);
                FireFrameEvents(p, u, direction);
                break;
            }
            }
        }

        // Shows a frame of the clip passed (not necessarily the current one) at a time in frames, even
        // when it is already shown, and raises its event.
        void JumpToClipTime(sp2dSpriteAnimationClip clip, float time)
        {
            clipTime = time;
            int i = WholeFrames(time) % clip.FrameCount;
            sp2dSpriteAnimationFrame frame = clip.frames[i];
            ShowFrameSprite(frame);
            if (frame != null && frame.hasEvent && FrameEventReached != null)
                FrameEventReached(this, clip, i);
            previousFrame = i;
        }

        // Called every frame: the runtime inlines it only with the hint.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        void ShowFrame(int i)
        {
            if (i == previousFrame)
                return;
            ShowFrameSprite(currentClip.frames[i]);
            previousFrame = i;
        }

        void ShowFrameSprite(sp2dSpriteAnimationFrame frame)
        {
            if (frame != null)
                ShowSprite(frame.collection, frame.spriteId);
        }

        // The frames after start up to and including last, in direction; start itself is not reported.
        // The handler is tested before every call, so one that clears it stops the rest. Run every
        // frame, mostly without a handler: that test is inlined into the step.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        void FireFrameEvents(int start, int last, int direction)
        {
            if (FrameEventReached != null && start != last)
                FireFrameEventsOf(start, last, direction);
        }

        void FireFrameEventsOf(int start, int last, int direction)
        {
            if (Sign(last - start) != Sign(direction))
                return;
            for (int f = start + direction;; f += direction)
            {
                // A handler may have played another clip: its frames are read, within their range.
                sp2dSpriteAnimationClip clip = currentClip;
                if (clip == null || f < 0 || f >= clip.FrameCount)
                    return;
                sp2dSpriteAnimationFrame frame = clip.frames[f];
                if (frame != null && frame.hasEvent && FrameEventReached != null)
                    FrameEventReached(this, clip, f);
                if (f == last)
                    return;
            }
        }

        void FinishClip()
        {
            previousFrame = -1;
            if (ClipCompleted != null)
                ClipCompleted(this, currentClip);
        }

        static int Sign(int x) { return x >= 0 ? 1 : -1; }

        // A negative rate acts as 0: the clip holds its frame.
        static float ClipRate(sp2dSpriteAnimationClip clip) { return clip.fps > 0 ? clip.fps : 0f; }

        // A loop start outside the frames is taken as the nearest frame.
        static int LoopStart(sp2dSpriteAnimationClip clip) { return Mathf.Clamp(clip.loopStart, 0, clip.FrameCount - 1); }

        static int SectionFrame(int t, int n, int loopStart)
        {
            return t < loopStart ? t : loopStart + (t - loopStart) % (n - loopStart);
        }

        static int PingPongFrame(int t, int n)
        {
            if (n <= 1)
                return 0;
            int u = t % (2 * n - 2);
            return u >= n ? 2 * n - 2 - u : u;
        }

        // Whole frames of a time in frames, truncated; a negative or undefined time is frame 0.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        static int WholeFrames(float time)
        {
            if (!(time > 0))
                return 0;
            return time < kWholeFramesLimit ? (int)time : int.MaxValue;
        }

        // The frame last shown; -1 when none.
        public int PreviousFrame { get { return previousFrame; } }
    }
}

using System;
using System.Collections.Generic;
using NorvoEngine;

namespace TimelineAnimation
{
    // Owns named clips, each a child object with its own timeline animation, and shows exactly one at a
    // time. On top: a default clip, a queue of play requests served when a one-shot clip ends, a repeat
    // policy that returns to the default clip, and one-shot clips that refuse other requests until they
    // end. Events are raised synchronously; main thread only.
    public class CompAnimationController : MonoBehaviour
    {
        public const string kUnknownClipError = " is no clip of this animation controller";
        public const string kUnknownFrameClipError = "Animation controller: no clip of that name to play at a frame";
        public const string kFrameOutOfRangeError = "Animation controller: the frame is outside the clip";
        const HideFlags kHideInHierarchy = (HideFlags)1;

        public List<CompClipEntry> clips = new List<CompClipEntry>();
        protected CompClipEntry defaultClip;
        protected Dictionary<string, CompClipEntry> clipsByName;
        protected CompClipEntry currentClip;
        protected List<CompQueuedPlay> playQueue = new List<CompQueuedPlay>();
        Transform cachedTransform;
        Action<CompositeAnimation> clipFinishedHandler;
        public event Action<CompAnimationController> ClipStarted;
        public bool hideClipObjects = true;
        public bool autoPlay;
        public bool repeat = true;
        public bool interruptible = true;

        // Virtual slots, in this order.
        public virtual void ValidateClips()
        {
            for (int i = clips.Count - 1; i >= 0; --i)
                if (clips[i] == null || !clips[i].animation || clips[i].animation.transform.parent != CachedTransform)
                    clips.RemoveAt(i);
            if (clips.Count == 0)
            {
                defaultClip = null;
                return;
            }
            if (!clips.Exists(entry => entry.isDefault))
                clips[0].isDefault = true;
            foreach (CompClipEntry entry in clips)
            {
                entry.animation.playOnStart = false;
                entry.animation.gameObject.SetActive(entry.isDefault);
                entry.animation.gameObject.hideFlags = hideClipObjects ? kHideInHierarchy : HideFlags.None;
            }
        }

        public virtual void StopCurrent()
        {
            if (currentClip == null)
                return;
            currentClip.animation.Finished -= ClipFinishedHandler;
            currentClip.animation.Stop(true);
            interruptible = true;
        }

        public virtual void PlayDefault(bool force)
        {
            if (defaultClip != null)
                Play(defaultClip.name, force, true, false);
        }

        public virtual void PlayAtTime(string clipName, float seconds, bool interruptibleClip)
        {
            Play(clipName, true, interruptibleClip, false);
            if (currentClip != null)
                currentClip.animation.PlayFromTime(seconds);
        }

        public virtual void PlayAtFrame(string clipName, int frame, bool interruptibleClip)
        {
            CompClipEntry entry = GetClip(clipName);
            if (entry == null)
            {
                Debug.LogError(kUnknownFrameClipError + " ('" + clipName + "')");
                return;
            }
            if (!entry.animation || frame < 0 || frame > entry.animation.FrameCount - 1)
            {
                Debug.LogError(kFrameOutOfRangeError + " ('" + clipName + "', frame " + frame + ")");
                return;
            }
            Play(clipName, true, interruptibleClip, false);
            if (currentClip != null)
                currentClip.animation.PlayFromFrame(frame);
        }

        public virtual void Play(string clipName, bool force, bool interruptibleClip, bool clearQueue)
        {
            CompClipEntry entry = GetClip(clipName);
            if (entry == null)
            {
                Debug.LogError("'" + clipName + "'" + kUnknownClipError);
                return;
            }
            if (!entry.animation)
            {
                Debug.LogError("Animation controller '" + gameObject.name + "': clip '" + clipName + "' has no animation");
                return;
            }
            if (!force && entry == currentClip && entry.animation.IsPlaying)
                return;
            if (!interruptible)
                return;
            if (clearQueue)
                playQueue.Clear();
            CompClipEntry previous = currentClip;
            PrepareEntry(entry, interruptibleClip);
            entry.animation.gameObject.SetActive(true);
            entry.animation.PlayFromFrame(0);
            currentClip = entry;
            RaiseClipStarted();
            // Two clip names may share one animation (a second attack drawn like the first): the animation
            // just started from frame 0 is then the one shown, and nothing of the previous clip is undone.
            if (previous != null && previous != entry && previous.animation != entry.animation)
            {
                previous.animation.Finished -= ClipFinishedHandler;
                previous.animation.Stop(false);
                // A clip on the controller's own object (a timeline root, whose children its timeline
                // rebuilds) is stopped only: hiding it would hide the controller and the new clip with it.
                if (previous.animation.gameObject != gameObject)
                    previous.animation.gameObject.SetActive(false);
            }
        }

        public virtual void Restart()
        {
            if (currentClip != null)
                Play(currentClip.name, true, true, false);
        }

        public virtual bool AddClip(CompositeAnimation animation)
        {
            if (clips.Exists(entry => entry.animation == animation))
                return false;
            var added = new CompClipEntry();
            added.animation = animation;
            added.name = animation.name;
            animation.transform.localPosition = Vector3.zero;
            added.wrapMode = animation.loop ? CompClipEntry.kLoop : 0;
            animation.playOnStart = false;
            if (clips.Count == 0)
                SetDefaultClip(added);
            clips.Add(added);
            return true;
        }

        // A duplicate clip name is reported and the first entry of that name is kept.
        public virtual void BuildClipTable()
        {
            clipsByName = new Dictionary<string, CompClipEntry>();
            if (clips.Count == 0)
                return;
            foreach (CompClipEntry entry in clips)
            {
                if (entry == null)
                    continue;
                string key = entry.name ?? "";
                if (clipsByName.ContainsKey(key))
                    Debug.LogError("Animation controller '" + gameObject.name + "': two clips are named '" + key +
                                   "'; the first is kept");
                else
                    clipsByName.Add(key, entry);
                if (entry.isDefault)
                    defaultClip = entry;
            }
            if (defaultClip == null)
                defaultClip = clips[0];
            currentClip = defaultClip;
        }

        void Awake() { BuildClipTable(); }

        void Start()
        {
            if (autoPlay && currentClip != null)
                currentClip.animation.Play();
        }

        // Loop flag and end-of-clip handling for a clip about to play.
        protected void PrepareEntry(CompClipEntry entry, bool interruptibleClip)
        {
            entry.animation.loop = entry.Loops;
            if (!entry.animation.loop)
            {
                entry.animation.Finished -= ClipFinishedHandler;
                entry.animation.Finished += ClipFinishedHandler;
                interruptible = interruptibleClip;
            }
        }

        public void PlayQueued(string clipName, bool force, bool interruptibleClip)
        {
            if (GetClip(clipName) == null)
            {
                Debug.LogError("'" + clipName + "'" + kUnknownClipError);
                return;
            }
            playQueue.Add(new CompQueuedPlay(clipName, force, interruptibleClip));
            if (currentClip == null || !currentClip.animation.IsPlaying)
                PlayNextQueued();
        }

        void PlayNextQueued()
        {
            CompQueuedPlay next = playQueue[0];
            playQueue.RemoveAt(0);
            Play(next.clipName, next.force, next.interruptible, false);
        }

        // One delegate for every subscription: a method group converts to a new one each time a clip plays.
        protected Action<CompositeAnimation> ClipFinishedHandler
        {
            get { return clipFinishedHandler ?? (clipFinishedHandler = OnClipFinished); }
        }

        protected void OnClipFinished(CompositeAnimation animation)
        {
            animation.Finished -= ClipFinishedHandler;
            interruptible = true;
            if (playQueue.Count > 0)
                PlayNextQueued();
            else if (repeat && defaultClip != null)
                Play(defaultClip.name, false, true, false);
        }

        public void StopPlayback()
        {
            if (currentClip != null)
                currentClip.animation.Stop(false);
        }

        public void ResumePlayback()
        {
            if (currentClip != null)
                currentClip.animation.Play();
        }

        public bool IsPlayingClip(string clipName)
        {
            return currentClip != null && currentClip.name == clipName && currentClip.animation.IsPlaying;
        }

        public void SetDefaultClip(CompClipEntry entry)
        {
            if (entry == null)
                return;
            foreach (CompClipEntry other in clips)
                other.isDefault = false;
            entry.isDefault = true;
            defaultClip = entry;
        }

        public CompClipEntry DefaultClip
        {
            get { return defaultClip; }
            set
            {
                if (value != null && value != defaultClip)
                    defaultClip = value;
            }
        }

        public CompClipEntry GetClip(string clipName)
        {
            CompClipEntry entry;
            if (clipsByName == null || clipName == null || !clipsByName.TryGetValue(clipName, out entry))
                return null;
            return entry;
        }

        public bool HasClip(string clipName) { return GetClip(clipName) != null; }

        public void RenameClip(string newName, CompositeAnimation animation)
        {
            foreach (CompClipEntry entry in clips)
                if (entry.animation == animation)
                    entry.name = newName;
        }

        public void ClearClips()
        {
            clips.Clear();
            defaultClip = null;
        }

        public List<CompClipEntry> Clips { get { return clips; } }
        public CompClipEntry CurrentClip { get { return currentClip; } }
        public bool GetRepeat() { return repeat; }
        public void SetRepeat(bool value)
        {
            if (value != repeat)
                repeat = value;
        }

        public Transform CachedTransform
        {
            get
            {
                if (!cachedTransform)
                    cachedTransform = transform;
                return cachedTransform;
            }
        }

        protected void RaiseClipStarted()
        {
            Action<CompAnimationController> started = ClipStarted;
            if (started != null)
                started(this);
        }
    }
}

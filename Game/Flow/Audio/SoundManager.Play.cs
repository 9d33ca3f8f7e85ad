using NorvoEngine;

namespace Flow
{
    // Starting, stopping and looking up sounds. Every play argument is explicit: volume 0..1, delay in
    // seconds, priority 0 (highest) .. 256 (lowest). A null result is a sound that does not play.
    public partial class SoundManager
    {
        const string kNullClipError = "SoundManager: cannot play a null clip";
        const string kKeyInUseBefore = "SoundManager: the key '";
        const string kKeyInUseAfter = "' is already playing";
        const string kUnknownKeyError = "SoundManager: no sound is playing under the key ";
        const string kLoadingKnownClip = "SoundManager: playing the known clip ";
        const string kMissingResourceError = "SoundManager: no audio clip in the resources named ";
        const int kDefaultPriority = 128;

        public AudioSource PlayClip(AudioClip clip, float volume, bool loop, float delay, int priority, string groupName)
        {
            if (!clip)
                return null;
            if (!lastStartByClip.Admit(clip.GetInstanceID(), Time.unscaledTime + delay, minimumRepeatInterval))
                return null;

            PooledSource entry = TakeFreeSource();
            AudioSource source = entry.source;
            source.clip = clip;
            source.volume = volume;
            source.loop = loop;
            source.priority = priority;
            // A pooled source may come back from a muted group: an ungrouped sound starts unmuted. The flag
            // is set before the play, which hands it to the new channel with the other settings (after it,
            // it would be one more call into the mixer).
            bool mute = false;
            if (groupName != null && groupName.Length != 0)
            {
                SoundGroup group = GroupForPlay(groupName);
                group.sources.Add(source);
                entry.group = group;
                // The group's volume is not applied: the source plays at the volume asked for.
                mute = group.IsMuted();
            }
            source.mute = mute;
            source.PlayDelayed(delay);
            if (releaseRoutine == null)
                releaseRoutine = StartCoroutine(CreateReleaseRoutine());
            return source;
        }

        public AudioSource PlayClipByName(string clipName, float volume, bool loop, float delay, int priority,
                                          string groupName)
        {
            AudioClip clip;
            if (clipName == null || !clips.TryGetValue(clipName, out clip))
                return null;
            return PlayClip(clip, volume, loop, delay, priority, groupName);
        }

        // A null key plays unkeyed; an empty one plays unkeyed too.
        public AudioSource PlayKeyedClip(AudioClip clip, string key, float volume, bool loop, float delay, int priority,
                                         string groupName)
        {
            if (!clip)
            {
                Debug.LogError(kNullClipError);
                return null;
            }
            if (key != null && sourcesByKey.ContainsKey(key))
            {
                Debug.LogError(kKeyInUseBefore + key + kKeyInUseAfter);
                return null;
            }
            AudioSource source = PlayClip(clip, volume, loop, delay, priority, groupName);
            if (!string.IsNullOrEmpty(key) && source != null)
                RegisterKey(key, source);
            return source;
        }

        // Silent refusals; a null key plays unkeyed, but the empty key is registered like any other.
        public AudioSource PlayKeyedClipByName(string clipName, string key, float volume, bool loop, float delay,
                                               int priority, string groupName)
        {
            if (string.IsNullOrEmpty(clipName))
                return null;
            if (key != null && sourcesByKey.ContainsKey(key))
                return null;
            AudioSource source = PlayClipByName(clipName, volume, loop, delay, priority, groupName);
            if (key != null && source != null)
                RegisterKey(key, source);
            return source;
        }

        // Plays a clip of the table, or one loaded from the resources under that name (and then kept in
        // the table), as a plain effect: volume 1, no loop, no delay, priority 128.
        public AudioSource LoadAndPlayKeyed(string clipName, string groupName, string key)
        {
            if (string.IsNullOrEmpty(clipName))
                return null;
            AudioClip clip;
            if (clips.TryGetValue(clipName, out clip))
            {
                Debug.Log(kLoadingKnownClip + clipName);
            }
            else
            {
                clip = Resources.Load(clipName, typeof(AudioClip)) as AudioClip;
                if (!clip)
                {
                    Debug.LogError(kMissingResourceError + clipName);
                    return null;
                }
                clips.Add(clipName, clip);
            }
            return PlayKeyedClip(clip, key, 1f, false, 0f, kDefaultPriority, groupName);
        }

        void RegisterKey(string key, AudioSource source)
        {
            sourcesByKey[key] = source;
            pooled[source.GetInstanceID()].key = key;
        }

        public AudioSource GetKeyedSource(string key)
        {
            AudioSource source = FindKeyed(key);
            if (source == null)
                Debug.LogError(kUnknownKeyError + key);
            return source;
        }

        public bool HasKey(string key) { return key != null && sourcesByKey.ContainsKey(key); }

        AudioSource FindKeyed(string key)
        {
            AudioSource source;
            return key != null && sourcesByKey.TryGetValue(key, out source) ? source : null;
        }

        public void StopKeyed(string key)
        {
            AudioSource source = FindKeyed(key);
            if (source == null)
            {
                Debug.LogError(kUnknownKeyError + key);
                return;
            }
            StopAndRelease(source);
        }

        public void StopClip(AudioClip clip)
        {
            if (!clip)
                return;
            for (int i = activePool.Count - 1; i >= 0; --i)
                if (i < activePool.Count && activePool[i].source.clip == clip)
                    Release(activePool[i]);
        }

        public void StopSource(AudioSource source)
        {
            if (IsInUse(source))
                StopAndRelease(source);
        }

        public void StopAll() { StopAndReleaseAll(); }
    }
}

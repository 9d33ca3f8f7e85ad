using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace TimelineAnimation
{
    // Cycles through a list of clips on the first two audio sources of its object: one after another or
    // at random, with random pauses, fades, cross-fades or overlaps, optionally from a random point of a
    // box (the object's position plus or minus half its scale). Its volume is the base volume times one
    // level of SoundVolumeSettings. All times are seconds of game time.
    public class AmbientSoundPlayer : MonoBehaviour
    {
        // The clip's last second is never held: the end wait then follows the source frame by frame.
        const float kEndMargin = 1f;

        public List<AudioClip> clips = new List<AudioClip>();
        public AudioSource sourceA;
        public AudioSource sourceB;
        public SoundVolumeCategory volumeCategory = SoundVolumeCategory.Ambience;
        public float baseVolume = 0.5f;
        public bool playOnStart = true;
        public bool loop;
        public bool destroyWhenDone;
        public bool randomOrder;
        public bool avoidRepeat;
        public float delayMin;
        public float delayMax;
        public float overlapFraction;
        public bool randomPosition;
        public Vector3 boxMin;
        public Vector3 boxMax;
        public float crossFade;
        public float fadeIn;
        public bool fadeInFirstOnly;
        public float fadeOut;
        public bool fadeOutFirstOnly;
        public float volume;
        public int clipIndex = -1;
        public int lastRandomIndex = -1;
        public bool firstPass = true;
        public bool stopRequested;
        public Color gizmoColor = new Color(117f / 255f, 167f / 255f, 195f / 255f, 1f);
        // The running cycle: a new Play replaces it, so that a cycle stopped while it waits does not wake
        // up again beside the new one once Play has cleared the stop request.
        Coroutine cycle;

        void Start()
        {
            AudioSource[] sources = GetComponents<AudioSource>();
            if (sources.Length < 2)
            {
                Debug.LogError("AmbientSoundPlayer: " + name + " needs two audio sources; it stays silent");
                return;
            }
            sourceA = sources[0];
            sourceB = sources[1];
            sourceA.loop = false;
            sourceB.loop = false;
            if (clips == null || clips.Count == 0)
            {
                Debug.LogWarning("AmbientSoundPlayer: " + name + " has no clips; it stays silent");
                return;
            }
            for (int i = 0; i < clips.Count; ++i)
                if (!clips[i])
                {
                    Debug.LogError("AmbientSoundPlayer: " + name + " misses clip " + i + "; it stays silent");
                    return;
                }
            ValidateSettings();
            if (randomPosition)
            {
                Vector3 half = transform.localScale * 0.5f;
                boxMin = transform.position - half;
                boxMax = transform.position + half;
            }
            clipIndex = -1;
            if (playOnStart)
                Play(-1);
        }

        // Settings that cannot work together are reduced, each with a warning.
        public void ValidateSettings()
        {
            string prefix = "AmbientSoundPlayer: " + name + ": ";
            if (crossFade > 0f)
                ValidateAgainst(prefix, "cross-fade", true);
            if (delayMax < delayMin)
            {
                Debug.LogWarning(prefix + "the longest delay " + delayMax + " is below the shortest " + delayMin +
                                 "; raised to it");
                delayMax = delayMin;
            }
            if (crossFade > 0f)
                ValidateFades(prefix, "cross-fade");
            if (overlapFraction > 0f)
            {
                ValidateAgainst(prefix, "overlap", false);
                ValidateFades(prefix, "overlap");
            }
        }

        void ValidateAgainst(string prefix, string mode, bool clearsOverlap)
        {
            if (clearsOverlap && overlapFraction > 0f)
            {
                Debug.LogWarning(prefix + "a cross-fade leaves no room for an overlap; the overlap is off");
                overlapFraction = 0f;
            }
            if (delayMin > 0f || delayMax > 0f)
            {
                Debug.LogWarning(prefix + "a " + mode + " leaves no room for delays; both delays are 0");
                delayMin = 0f;
                delayMax = 0f;
            }
        }

        void ValidateFades(string prefix, string mode)
        {
            if (fadeIn > 0f && !fadeInFirstOnly)
            {
                Debug.LogWarning(prefix + "with a " + mode + " only the first clip fades in");
                fadeInFirstOnly = true;
            }
            if (fadeOut > 0f)
            {
                Debug.LogWarning(prefix + "a " + mode + " leaves no room for a fade-out; the fade-out is off");
                fadeOut = 0f;
            }
        }

        public void ApplyVolume()
        {
            volume = baseVolume * SoundVolumeSettings.Instance.LevelFor(volumeCategory);
            if (sourceA)
                sourceA.volume = volume;
            if (sourceB)
                sourceB.volume = volume;
        }

        public int NextClipIndex()
        {
            int count = clips.Count;
            if (!randomOrder)
                clipIndex = clipIndex + 1 >= count ? 0 : clipIndex + 1;
            else if (avoidRepeat && count >= 2)
            {
                int pick;
                do
                    pick = Random.Range(0, count);
                while (pick == lastRandomIndex);
                lastRandomIndex = pick;
                clipIndex = pick;
            }
            else
                clipIndex = Random.Range(0, count);
            return clipIndex;
        }

        // -1 goes on after the clip last chosen; a valid index starts with that clip.
        public void Play(int index)
        {
            ApplyVolume();
            stopRequested = false;
            if (index >= 0 && index < clips.Count)
                clipIndex = index - 1;
            if (cycle != null)
                StopCoroutine(cycle);
            cycle = StartCoroutine(PlayLoop());
        }

        public void Stop()
        {
            stopRequested = true;
            if (sourceA)
                sourceA.Stop();
            if (sourceB)
                sourceB.Stop();
        }

        public bool IsPlaying() { return (sourceA && sourceA.isPlaying) || (sourceB && sourceB.isPlaying); }

        public void PlayClipOn(AudioSource source, AudioClip clip, float playVolume)
        {
            baseVolume = playVolume;
            stopRequested = false;
            ApplyVolume();
            if (!source)
                return;
            source.clip = clip;
            source.Play();
        }

        public IEnumerator FadeIn(AudioSource source, float duration) { return Fade(source, duration, true); }

        // The source is left at volume 0, not stopped.
        public IEnumerator FadeOut(AudioSource source, float duration) { return Fade(source, duration, false); }

        IEnumerator Fade(AudioSource source, float duration, bool rising)
        {
            float start = Time.time;
            while (true)
            {
                float elapsed = Time.time - start;
                if (elapsed >= duration || stopRequested)
                    break;
                float share = elapsed / duration;
                source.volume = volume * (rising ? share : 1f - share);
                yield return null;
            }
            source.volume = rising ? volume : 0f;
        }

        IEnumerator PlayLoop()
        {
            while (!stopRequested)
            {
                if (delayMax > 0f)
                {
                    yield return new WaitForSeconds(Random.Range(delayMin, delayMax));
                    if (stopRequested)
                        yield break;
                }
                MoveToRandomPoint();
                AudioClip clip = StartClip(sourceA, 0f);
                if (fadeIn > 0f && (!fadeInFirstOnly || firstPass))
                    yield return StartCoroutine(FadeIn(sourceA, fadeIn));
                else if (crossFade > 0f && !firstPass)
                    yield return StartCoroutine(FadeIn(sourceA, crossFade));
                else
                    sourceA.volume = volume;
                if (stopRequested)
                    yield break;
                float length = clip.length;
                float overlap = overlapFraction > 0f ? length * overlapFraction : 0f;
                yield return Hold(length - fadeIn - fadeOut - 2f * crossFade - kEndMargin - overlap);
                if (stopRequested)
                    yield break;
                if (fadeOut > 0f && (!fadeOutFirstOnly || firstPass))
                {
                    while (sourceA.isPlaying && sourceA.time + fadeOut < length)
                        yield return null;
                    yield return StartCoroutine(FadeOut(sourceA, fadeOut));
                }
                else if (crossFade > 0f || overlapFraction > 0f)
                {
                    float margin = crossFade > 0f ? crossFade : overlap;
                    while (sourceA.isPlaying && sourceA.time + margin < length)
                        yield return null;
                }
                else
                    while (sourceA.isPlaying)
                        yield return null;
                if (stopRequested)
                    yield break;
                firstPass = false;
                if (destroyWhenDone)
                {
                    Destroy(gameObject);
                    yield break;
                }
                if (!loop)
                    yield break;
                if (crossFade > 0f)
                {
                    StartCoroutine(FadeOut(sourceA, crossFade));
                    MoveToRandomPoint();
                    AudioClip second = StartClip(sourceB, 0f);
                    yield return StartCoroutine(FadeIn(sourceB, crossFade));
                    if (stopRequested)
                        yield break;
                    float secondLength = second.length;
                    yield return Hold(secondLength - 2f * crossFade - kEndMargin);
                    if (stopRequested)
                        yield break;
                    while (sourceB.isPlaying && sourceB.time + crossFade < secondLength)
                        yield return null;
                    if (stopRequested)
                        yield break;
                    StartCoroutine(FadeOut(sourceB, crossFade));
                }
                if (overlapFraction > 0f)
                {
                    MoveToRandomPoint();
                    AudioClip second = StartClip(sourceB, volume);
                    float secondLength = second.length;
                    float secondOverlap = secondLength * overlapFraction;
                    yield return Hold(secondLength - secondOverlap - kEndMargin);
                    if (stopRequested)
                        yield break;
                    while (sourceB.isPlaying && sourceB.time + secondOverlap < secondLength)
                        yield return null;
                    if (stopRequested)
                        yield break;
                }
            }
        }

        // A wait of `seconds`, or one frame when there is nothing to hold.
        static object Hold(float seconds) { return seconds > 0f ? new WaitForSeconds(seconds) : null; }

        AudioClip StartClip(AudioSource source, float startVolume)
        {
            source.volume = startVolume;
            AudioClip clip = clips[NextClipIndex()];
            source.clip = clip;
            source.Play();
            return clip;
        }

        void MoveToRandomPoint()
        {
            if (!randomPosition)
                return;
            transform.position = new Vector3(Random.Range(boxMin.x, boxMax.x), Random.Range(boxMin.y, boxMax.y),
                                             Random.Range(boxMin.z, boxMax.z));
        }

        void OnDrawGizmos()
        {
            if (!randomPosition)
                return;
            Gizmos.color = gizmoColor;
            Gizmos.DrawWireCube(transform.position, transform.localScale);
        }
    }
}

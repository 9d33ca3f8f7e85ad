using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // The game's one audio service: every sound starts here, on a source taken from a pool of hidden
    // child objects, optionally under a string key (to stop or fade it later) and in a named group
    // whose volume and mute switch are kept in the player preferences.
    //   SoundManager.GetInstance().PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
    // Sources go back to the pool when the release routine finds them stopped, when stopped here, or
    // when a fade-out ends; the pool only grows. The manager survives scene loads. Main thread only.
    public partial class SoundManager : MonoBehaviour
    {
        public static readonly string MusicGroup = "Music";
        public static readonly string EffectsGroup = "Effects";

        const string kManagerObjectName = "SoundManager";
        const string kContainerName = "Sources";
        const string kSourcePrefix = "Source ";
        const string kAwakeMessage = "SoundManager: awake";

        // Serialized settings a scene may override.
        public List<AudioClip> assignedClips = new List<AudioClip>();
        public int initialPoolSize = 5;
        // Seconds of scaled time between two passes of the release routine.
        public float releaseInterval = 0.5f;
        // Seconds: a clip is not started again within this time of its previous start.
        public float minimumRepeatInterval = 0.1f;

        Transform sourceContainer;
        internal readonly List<AudioSource> freeSources = new List<AudioSource>();
        readonly Dictionary<string, AudioClip> clips = new Dictionary<string, AudioClip>();
        readonly Dictionary<string, AudioSource> sourcesByKey = new Dictionary<string, AudioSource>();
        readonly Dictionary<AudioSource, string> keysBySource =
            new Dictionary<AudioSource, string>(EngineObjectIdentity<AudioSource>.Instance);
        readonly Dictionary<string, SoundGroup> groups = new Dictionary<string, SoundGroup>();
        readonly Dictionary<AudioSource, string> groupBySource =
            new Dictionary<AudioSource, string>(EngineObjectIdentity<AudioSource>.Instance);
        // Unscaled seconds at which each clip was last scheduled to start.
        readonly Dictionary<AudioClip, float> lastStartByClip =
            new Dictionary<AudioClip, float>(EngineObjectIdentity<AudioClip>.Instance);
        // Handed out and not yet released, in the order taken.
        internal readonly List<AudioSource> activeSources = new List<AudioSource>();
        // The same sources, for membership tests.
        readonly HashSet<AudioSource> inUse = new HashSet<AudioSource>(EngineObjectIdentity<AudioSource>.Instance);
        internal Coroutine releaseRoutine;
        internal int sourcesCreated;

        static SoundManager instance;
        static bool tornDown;

        // Once the application quits, nothing recreates the manager: the stored reference, maybe null.
        public static SoundManager GetInstance()
        {
            if (tornDown)
                return instance;
            if (!instance)
            {
                GameObject managerObject = new GameObject(kManagerObjectName);
                instance = managerObject.AddComponent<SoundManager>();
            }
            return instance;
        }

        void Awake()
        {
            Debug.Log(kAwakeMessage);
            instance = this;
            GameObject container = new GameObject(kContainerName);
            sourceContainer = container.transform;
            sourceContainer.parent = transform;
            for (int i = 0; i < initialPoolSize; ++i)
            {
                AudioSource source = CreateSource();
                source.gameObject.SetActive(false);
                freeSources.Add(source);
            }
            if (assignedClips != null)
                foreach (AudioClip clip in assignedClips)
                    if (clip && !clips.ContainsKey(clip.name))
                        clips.Add(clip.name, clip);
            CreateGroup(MusicGroup, PlayerPrefs.GetFloat(GroupVolumeKey(MusicGroup), 1f));
            CreateGroup(EffectsGroup, PlayerPrefs.GetFloat(GroupVolumeKey(EffectsGroup), 1f));
            SetGroupMute(MusicGroup, PlayerPrefs.GetInt(GroupMuteKey(MusicGroup), 0) == 1);
            SetGroupMute(EffectsGroup, PlayerPrefs.GetInt(GroupMuteKey(EffectsGroup), 0) == 1);
        }

        void Start() { DontDestroyOnLoad(gameObject); }

        void OnApplicationQuit() { tornDown = true; }

        // The tests quit the application more than once in one run.
        internal static void ClearTornDownForTests() { tornDown = false; }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        AudioSource CreateSource()
        {
            GameObject sourceObject = new GameObject(kSourcePrefix + sourcesCreated);
            sourceObject.transform.parent = sourceContainer;
            ++sourcesCreated;
            return sourceObject.AddComponent<AudioSource>();
        }

        // Takes the most recently freed source, or makes a new one when none is free.
        internal AudioSource GetFreeSource()
        {
            AudioSource source;
            if (freeSources.Count > 0)
            {
                int last = freeSources.Count - 1;
                source = freeSources[last];
                freeSources.RemoveAt(last);
                source.gameObject.SetActive(true);
            }
            else
            {
                source = CreateSource();
            }
            activeSources.Add(source);
            inUse.Add(source);
            return source;
        }

        // A source that is not in use is already free and is left alone, so none stands twice in the
        // free list. Its tweens go first: a fade still running on it would otherwise act on whatever
        // sound takes the source next.
        public void ReleaseSource(AudioSource source) { Release(source, false); }

        // The stops: playback ends, then the source is released.
        void StopAndRelease(AudioSource source) { Release(source, true); }

        void Release(AudioSource source, bool stop)
        {
            if (!IsInUse(source))
                return;
            // Destroyed under the manager: it only leaves the lists.
            if (!source)
            {
                Forget(source);
                return;
            }
            if (stop)
                source.Stop();
            Lerpwork.Kill(source);
            source.gameObject.SetActive(false);
            source.clip = null;
            source.transform.position = Vector3.zero;
            source.rolloffMode = AudioRolloffMode.Logarithmic;
            Forget(source);
            freeSources.Add(source);
        }

        void Forget(AudioSource source)
        {
            string key;
            if (keysBySource.TryGetValue(source, out key))
            {
                sourcesByKey.Remove(key);
                keysBySource.Remove(source);
            }
            string groupName;
            if (groupBySource.TryGetValue(source, out groupName))
            {
                SoundGroup group;
                if (groups.TryGetValue(groupName, out group))
                    EngineObjectIdentity<AudioSource>.RemoveLast(group.sources, source);
                groupBySource.Remove(source);
            }
            EngineObjectIdentity<AudioSource>.RemoveLast(activeSources, source);
            inUse.Remove(source);
        }

        bool IsInUse(AudioSource source) { return !ReferenceEquals(source, null) && inUse.Contains(source); }

        // Last to first, so a list that loses its released entries (a group's) is walked whole.
        public void ReleaseSources(List<AudioSource> sources)
        {
            if (sources == null)
                return;
            for (int i = sources.Count - 1; i >= 0; --i)
                if (i < sources.Count)
                    ReleaseSource(sources[i]);
        }
    }
}

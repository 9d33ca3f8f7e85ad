using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NorvoEngine;
using SpriteToolkit;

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
        // The pool's records of the free and of the active sources (handed out and not yet released, in
        // the order taken): a take and a stop of every sound need no look-up.
        PoolList freePool = new PoolList(8);
        PoolList activePool = new PoolList(8);
        readonly Dictionary<string, AudioClip> clips = new Dictionary<string, AudioClip>();
        readonly Dictionary<string, AudioSource> sourcesByKey = new Dictionary<string, AudioSource>();
        readonly Dictionary<string, SoundGroup> groups = new Dictionary<string, SoundGroup>();
        // Unscaled seconds at which each clip was last scheduled to start, by the clip's instance id (a
        // destroyed clip keeps its id, so it still finds its entry).
        ClipStartTable lastStartByClip = new ClipStartTable(16);
        // Every source the pool made, free or in use, by instance id: one look-up answers all a release
        // needs.
        readonly Dictionary<int, PooledSource> pooled = new Dictionary<int, PooledSource>();
        internal Coroutine releaseRoutine;
        internal int sourcesCreated;

        // The free and the active sources, in a new list each time.
        internal List<AudioSource> freeSources
        {
            get { return freePool.Sources(); }
        }
        internal List<AudioSource> activeSources
        {
            get { return activePool.Sources(); }
        }

        static SoundManager instance;
        static bool tornDown;
        // The UI toolkit's item sounds play on its one UI sound player. Made on the manager's object, it
        // lives as long as the manager and follows the effects group's volume and switch; a player that
        // a scene placed first stays the one, and is left as it is.
        sp2dUISoundPlayer uiSounds;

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
                PooledSource entry = CreateSource();
                entry.gameObject.SetActive(false);
                freePool.Add(entry);
            }
            if (assignedClips != null)
                foreach (AudioClip clip in assignedClips)
                    if (clip && !clips.ContainsKey(clip.name))
                        clips.Add(clip.name, clip);
            uiSounds = gameObject.AddComponent<sp2dUISoundPlayer>();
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

        PooledSource CreateSource()
        {
            GameObject sourceObject = new GameObject(kSourcePrefix + sourcesCreated);
            Transform sourceTransform = sourceObject.transform;
            sourceTransform.parent = sourceContainer;
            ++sourcesCreated;
            AudioSource source = sourceObject.AddComponent<AudioSource>();
            var entry = new PooledSource(source, sourceObject, sourceTransform);
            pooled.Add(source.GetInstanceID(), entry);
            return entry;
        }

        // Takes the most recently freed source, or makes a new one when none is free.
        internal AudioSource GetFreeSource() { return TakeFreeSource().source; }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        PooledSource TakeFreeSource()
        {
            PooledSource entry;
            if (freePool.Count > 0)
            {
                entry = freePool.Pop();
                entry.gameObject.SetActive(true);
            }
            else
            {
                entry = CreateSource();
            }
            activePool.Add(entry);
            entry.inUse = true;
            return entry;
        }

        // A source that is not in use is already free and is left alone, so none stands twice in the
        // free list. Its tweens go first: a fade still running on it would otherwise act on whatever
        // sound takes the source next.
        public void ReleaseSource(AudioSource source) { Release(InUseEntry(source)); }

        // The stops: playback ends, then the source is released. Switching the source's object off
        // stops all its playback (an enabled source's channels and one-shots; a disabled or switched-off
        // source is silent already), so the release's first step is the stop: a call of its own would
        // find nothing left to stop.
        void StopAndRelease(AudioSource source) { Release(InUseEntry(source)); }

        // Every active source stopped and released, last to first (a release shifts none still to visit).
        void StopAndReleaseAll()
        {
            for (int i = activePool.Count - 1; i >= 0; --i)
                if (i < activePool.Count)
                    Release(activePool[i]);
        }

        // Releases the source of an entry in use; nothing for null.
        void Release(PooledSource entry)
        {
            if (entry == null)
                return;
            AudioSource source = entry.source;
            // Destroyed under the manager: it only leaves the lists.
            if (!source)
            {
                Forget(source, entry);
                return;
            }
            Lerpwork.Kill(source);
            entry.gameObject.SetActive(false);
            source.clip = null;
            entry.transform.position = new Vector3(0f, 0f, 0f);
            source.rolloffMode = AudioRolloffMode.Logarithmic;
            Forget(source, entry);
            freePool.Add(entry);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        void Forget(AudioSource source, PooledSource entry)
        {
            if (entry.key != null)
            {
                sourcesByKey.Remove(entry.key);
                entry.key = null;
            }
            if (entry.group != null)
            {
                entry.group.sources.RemoveLast(source);
                entry.group = null;
            }
            activePool.RemoveLast(entry);
            entry.inUse = false;
        }

        // The pool's record of a source handed out and not yet released; null for any other.
        PooledSource InUseEntry(AudioSource source)
        {
            PooledSource entry;
            if (ReferenceEquals(source, null) || !pooled.TryGetValue(source.GetInstanceID(), out entry) || !entry.inUse)
                return null;
            return entry;
        }

        bool IsInUse(AudioSource source) { return InUseEntry(source) != null; }

        // Last to first, so a list that loses its released entries (a group's) is walked whole.
        public void ReleaseSources(List<AudioSource> sources)
        {
            if (sources == null)
                return;
            for (int i = sources.Count - 1; i >= 0; --i)
                if (i < sources.Count)
                    ReleaseSource(sources[i]);
        }

        // A group's sources, the same way: each release takes its source out of the group's list.
        void ReleaseSources(SoundGroup.SourceList sources)
        {
            for (int i = sources.Count - 1; i >= 0; --i)
                if (i < sources.Count)
                    ReleaseSource(sources[i]);
        }

        // What the pool keeps of one of its sources: the objects every take and hand-back touch, and
        // while the source is in use, the key and the group its sound holds.
        sealed class PooledSource
        {
            public readonly AudioSource source;
            public readonly GameObject gameObject;
            public readonly Transform transform;
            public bool inUse;
            public string key;
            public SoundGroup group;

            public PooledSource(AudioSource source, GameObject gameObject, Transform transform)
            {
                this.source = source;
                this.gameObject = gameObject;
                this.transform = transform;
            }
        }
    }
}

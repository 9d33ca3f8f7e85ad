// The frames of the audio manager benchmark: 32 effects started and handed back through the game's
// audio manager, against the same 32 clips started and stopped on 32 sources the loop holds itself; and,
// for reference, the held sources with the object activation and resets the manager's pool does too.
using Flow;
using NorvoEngine;

namespace NorvoBench
{
    public static class SoundManagerBenchLoops
    {
        public const int kEffects = 32;
        const int kPriority = 128;

        static SoundManager manager;
        static AudioClip[] clips;
        static AudioSource[] held;
        // Children of one container, as the pool keeps its sources: with an audio source, and plain.
        static GameObject[] pooledShape;
        static GameObject[] plainShape;

        // The manager, the clips and the held sources; answers the number of effects each frame plays.
        public static int Prepare()
        {
            manager = SoundManager.GetInstance();
            // Every frame starts the same clips again at the same moment: without this the repeat guard
            // would refuse all but the first frame's plays, and the manager would be timed doing nothing.
            manager.minimumRepeatInterval = 0f;
            clips = new AudioClip[kEffects];
            held = new AudioSource[kEffects];
            for (int i = 0; i < kEffects; ++i)
            {
                clips[i] = AudioClip.Create("Effect " + i, 4410, 1, 44100, false, false);
                held[i] = new GameObject("Held " + i).AddComponent<AudioSource>();
            }
            Transform sourceParent = new GameObject("Activation sources").transform;
            Transform plainParent = new GameObject("Activation plain").transform;
            pooledShape = new GameObject[kEffects];
            plainShape = new GameObject[kEffects];
            for (int i = 0; i < kEffects; ++i)
            {
                pooledShape[i] = new GameObject("Pooled shape " + i);
                pooledShape[i].transform.parent = sourceParent;
                pooledShape[i].AddComponent<AudioSource>();
                pooledShape[i].SetActive(false);
                plainShape[i] = new GameObject("Plain shape " + i);
                plainShape[i].transform.parent = plainParent;
                plainShape[i].SetActive(false);
            }
            // Grow the pool to its working size before timing.
            return ManagerFrames(1) == kEffects ? kEffects : 0;
        }

        // The held sources' objects active again: the loop with the pool's work leaves them inactive, where
        // a play is refused with a warning. Answers how many there are.
        public static int ActivateHeld()
        {
            foreach (AudioSource source in held)
                source.gameObject.SetActive(true);
            return held.Length;
        }

        // Each object of the set switched on then off, as the pool does for every sound: the activation
        // walk alone. Answers how many objects a pass switches.
        public static int PooledShapeActivations(int passes) { return Activations(pooledShape, passes); }
        public static int PlainActivations(int passes) { return Activations(plainShape, passes); }

        static int Activations(GameObject[] objects, int passes)
        {
            for (int pass = 0; pass < passes; ++pass)
            {
                for (int i = 0; i < objects.Length; ++i)
                    objects[i].SetActive(true);
                for (int i = 0; i < objects.Length; ++i)
                    objects[i].SetActive(false);
            }
            return objects.Length;
        }

        // Answers how many of the plays got a source, so the caller can tell that none was refused.
        public static int ManagerFrames(int frames)
        {
            int played = 0;
            for (int frame = 0; frame < frames; ++frame)
            {
                for (int i = 0; i < kEffects; ++i)
                    if (manager.PlayClip(clips[i], 1f, false, 0f, kPriority, SoundManager.EffectsGroup) != null)
                        ++played;
                manager.StopAll();
            }
            return played / frames;
        }

        // The same settings and calls on the held sources, which stay active and grouped nowhere.
        public static int DirectFrames(int frames) { return HeldFrames(frames, false); }

        // As DirectFrames, with each source's object activated for its sound and deactivated and reset
        // after it, as the pool takes and hands back its sources.
        public static int HeldFramesWithPoolWork(int frames) { return HeldFrames(frames, true); }

        static int HeldFrames(int frames, bool poolWork)
        {
            for (int frame = 0; frame < frames; ++frame)
            {
                for (int i = 0; i < kEffects; ++i)
                {
                    AudioSource source = held[i];
                    if (poolWork)
                        source.gameObject.SetActive(true);
                    source.clip = clips[i];
                    source.volume = 1f;
                    source.loop = false;
                    source.priority = kPriority;
                    source.mute = false;
                    source.PlayDelayed(0f);
                }
                for (int i = 0; i < kEffects; ++i)
                {
                    AudioSource source = held[i];
                    source.Stop();
                    if (poolWork)
                        source.gameObject.SetActive(false);
                    source.clip = null;
                    if (!poolWork)
                        continue;
                    source.transform.position = Vector3.zero;
                    source.rolloffMode = AudioRolloffMode.Logarithmic;
                }
            }
            return kEffects;
        }
    }
}

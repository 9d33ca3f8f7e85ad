using System.Collections;
using NorvoEngine;

namespace Flow
{
    // The release routine: while sources are in use it hands every one that has stopped playing back to
    // the pool, one pass every release interval of scaled time, and ends after the pass that empties the
    // list. The play operations start it when none runs, so at most one runs at a time.
    public partial class SoundManager
    {
        // A new routine bound to this manager; its first pass runs as soon as it is started.
        public IEnumerator CreateReleaseRoutine() { return WatchSources(); }

        // One wait for as long as the interval stays the same: a new one each pass is garbage every pass.
        IEnumerator WatchSources()
        {
            WaitForSeconds wait = null;
            float waitSeconds = 0f;
            while (true)
            {
                // Last to first, so that releases do not shift the entries still to visit.
                for (int i = activePool.Count - 1; i >= 0; --i)
                {
                    if (i >= activePool.Count)
                        continue;
                    AudioSource source = activePool[i].source;
                    if (!source || !source.isPlaying)
                        Release(activePool[i]);
                }
                if (activePool.Count == 0)
                {
                    releaseRoutine = null;
                    yield break;
                }
                if (wait == null || !waitSeconds.Equals(releaseInterval))
                {
                    waitSeconds = releaseInterval;
                    wait = new WaitForSeconds(waitSeconds);
                }
                yield return wait;
            }
        }
    }
}

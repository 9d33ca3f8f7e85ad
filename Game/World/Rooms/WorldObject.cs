using System.Collections;
using NorvoEngine;

namespace World
{
    // A world object that a tap sequence can run: its own sequence, and whether it is done. While a tap
    // sequence runs, ExplorationFlags.sequenceRunning is set.
    public class WorldObject : MonoBehaviour
    {
        public virtual bool IsDone() { return false; }

        // The object's own sequence; the base one ends at once.
        public virtual IEnumerator RunSequence() { yield break; }
    }
}

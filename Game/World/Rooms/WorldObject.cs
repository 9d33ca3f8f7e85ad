using System.Collections;
using NorvoEngine;

namespace World
{
    // A world object that a tap sequence can run: its own sequence, and whether it is done. The busy flag is
    // shared by the whole family and set while a tap sequence runs.
    public class WorldObject : MonoBehaviour
    {
        public static bool busy;

        public virtual bool IsDone() { return false; }

        // The object's own sequence; the base one ends at once.
        public virtual IEnumerator RunSequence() { yield break; }
    }
}

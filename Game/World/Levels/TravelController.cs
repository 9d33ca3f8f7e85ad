using System.Collections;
using Battle;
using NorvoEngine;

namespace World
{
    // Takes the party to another level: straight to its default destination, or asking first.
    public class TravelController : MonoBehaviour
    {
        // Where the travel button goes without asking; none when not set.
        public Level destination;
        public bool alwaysAsk;
        public bool askFromFirstPage;
        // The level key of the last travel started ("" for none).
        public string lastTarget;

        // The routine that travels to the level of that key (none: null), started on this controller.
        public IEnumerator TravelRoutine(string targetKey)
        {
            lastTarget = targetKey ?? "";
            yield return null;
        }
    }
}

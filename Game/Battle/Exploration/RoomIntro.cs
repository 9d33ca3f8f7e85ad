using System.Collections;
using NorvoEngine;
using World;

namespace Battle
{
    // A level's intro on the exploration manager's object: the level start runs its sequence on the
    // start room before the leader walks in, and enables it once exploring begins. Levels derive their
    // own intro from it.
    public class RoomIntro : MonoBehaviour
    {
        public virtual IEnumerator Run(Room room) { yield break; }
    }
}

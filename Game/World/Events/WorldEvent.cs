using System.Collections;
using NorvoEngine;

namespace World
{
    // A scripted happening of a room that the player starts by a tap. For now the calls the exploration
    // manager makes; the world's events override them.
    public class WorldEvent : MonoBehaviour
    {
        public bool done;

        public virtual bool IsDone() { return done; }
        public virtual void Prepare() {}
        public virtual void PrepareScene() {}
        public virtual IEnumerator Run() { yield break; }
        public virtual void Finish() { done = true; }
    }
}

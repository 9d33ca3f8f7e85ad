using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;

namespace World
{
    // A scripted happening of a room that the player starts by a tap: the calls the exploration manager
    // makes (two preparations, the sequence, the finish). Content gives it the room events it plays in
    // turn, a speech and a reward say, each prepared, run to its end and completed as its room would;
    // the world's events may override the calls instead.
    public class WorldEvent : MonoBehaviour
    {
        public bool done;
        public List<RoomEvent> steps = new List<RoomEvent>();

        // Done once it finished, or, after a restart, once every step is done for good (a step saved
        // when done keeps the whole happening done).
        public virtual bool IsDone()
        {
            if (done)
                return true;
            bool any = false;
            foreach (RoomEvent step in steps)
            {
                if (!step)
                    continue;
                if (!step.IsDone())
                    return false;
                any = true;
            }
            return any;
        }

        public virtual void Prepare() {}

        public virtual void PrepareScene()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            Room room = GetComponentInParent<Room>();
            foreach (RoomEvent step in steps)
                if (step && !step.IsDone())
                {
                    step.Init(manager, room ? room : step.room);
                    step.Prepare();
                }
        }

        public virtual IEnumerator Run()
        {
            for (int i = 0; i < steps.Count; i++)
            {
                RoomEvent step = steps[i];
                if (!step || step.IsDone())
                    continue;
                IEnumerator run = step.Run();
                while (run != null && run.MoveNext())
                    yield return run.Current;
                step.Complete();
            }
        }

        public virtual void Finish() { done = true; }
    }
}

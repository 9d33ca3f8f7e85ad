using System;
using System.Collections;

namespace Battle
{
    // A routine written out as a step counter, so one object can be run again and again without the new
    // iterator a `yield` method makes at each start. A subclass keeps what its steps carry, rewinds at its
    // own Restart and steps in MoveNext; `current` is what the step yields. Main thread only.
    public abstract class StepRun : IEnumerator
    {
        protected int step;
        protected object current;
        // For a run its owner hands out again: set from its start until its last step (or until the owner
        // stops it), so that a run a stopped or deactivated record left mid-way is never handed out twice.
        internal bool busy;

        public object Current { get { return current; } }

        public abstract bool MoveNext();

        // Back to the first step, yielding nothing.
        protected void Rewind()
        {
            step = 0;
            current = null;
        }

        // Back to the first step for a run its owner hands out again: busy until its last step.
        protected void RewindBusy()
        {
            Rewind();
            busy = true;
        }

        public void Reset() { throw new NotSupportedException(); }
    }
}

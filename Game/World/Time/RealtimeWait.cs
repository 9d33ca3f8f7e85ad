using System;
using System.Collections;
using NorvoEngine;

namespace World
{
    // A routine that ends once the given seconds of real time (time since start-up) have passed, whatever
    // the time scale: the waits that must also run while the game is paused. 0 or less ends at the first
    // step.
    //
    //     yield return StartCoroutine(new RealtimeWait(displayTime));
    public sealed class RealtimeWait : IEnumerator
    {
        readonly float seconds;
        float start = -1f;

        public RealtimeWait(float seconds) { this.seconds = seconds; }

        public object Current { get { return null; } }

        // The clock starts at the first step, not at construction.
        public bool MoveNext()
        {
            float now = Time.realtimeSinceStartup;
            if (start < 0f)
                start = now;
            return now - start < seconds;
        }

        public void Reset() { throw new NotSupportedException(); }
    }
}

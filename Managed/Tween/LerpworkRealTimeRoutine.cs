using System;
using System.Collections;

// The real-time loop's two routines, each one object made once: the host is made anew whenever the
// registry runs empty and fills again, and its routines with it. Both are stopped or ended before they
// are started again (the registry is null between, and Clear stops the host's routines).
public partial class Lerpwork
{
    sealed class RealTimeRoutine : IEnumerator
    {
        // The start-up routine waits one frame, then starts the loop on the same host and ends; the loop
        // steps the real-time tweens on each resume while the registry exists.
        readonly bool m_StartsLoop;
        Lerpwork m_Host;
        bool m_Waited;

        internal RealTimeRoutine(bool startsLoop) { m_StartsLoop = startsLoop; }

        internal RealTimeRoutine Begin(Lerpwork host)
        {
            m_Host = host;
            m_Waited = false;
            return this;
        }

        public object Current { get { return null; } }

        public bool MoveNext()
        {
            if (m_StartsLoop)
            {
                if (!m_Waited)
                {
                    m_Waited = true;
                    return true;
                }
                Lerpwork host = m_Host;
                m_Host = null;
                host.StartCoroutine(s_RealTimeLoop.Begin(host));
                return false;
            }
            if (s_Running == null)
                return Ended();
            float now = NorvoEngine.Time.realtimeSinceStartup;
            float elapsed = now - s_LastRealTime;
            s_LastRealTime = now;
            StepAll(LerpworkUpdateKind.RealTime, elapsed);
            return ClearIfIdle() ? Ended() : true;
        }

        bool Ended()
        {
            m_Host = null;
            return false;
        }

        public void Reset() { throw new NotSupportedException(); }
    }

    static readonly RealTimeRoutine s_RealTimeStartup = new RealTimeRoutine(true);
    static readonly RealTimeRoutine s_RealTimeLoop = new RealTimeRoutine(false);
}

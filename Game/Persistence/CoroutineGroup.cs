using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Persistence
{
    // Coroutines run side by side on a host behaviour, and a wait for all of them. A routine leaves
    // routines when it has finished, so a routine added during a wait lengthens the wait.
    public class CoroutineGroup
    {
        public MonoBehaviour host;
        public List<IEnumerator> routines = new List<IEnumerator>();

        public void Add(IEnumerator routine) { routines.Add(routine); }

        public void AddAndStart(IEnumerator routine, bool startNow, MonoBehaviour host)
        {
            routines.Add(routine);
            this.host = host;
            if (startNow && host != null)
                host.StartCoroutine(RunOne(routine));
        }

        // Starts the routines present now, in order, then waits until every routine has finished.
        public IEnumerator RunAll(MonoBehaviour host)
        {
            this.host = host;
            if (host != null)
                foreach (IEnumerator routine in routines.ToArray())
                    host.StartCoroutine(RunOne(routine));
            else if (routines.Count > 0)
                Debug.LogError("CoroutineGroup: no host to run " + routines.Count + " routines on");
            while (routines.Count > 0 && host != null)
                yield return null;
        }

        public IEnumerator WaitAll()
        {
            while (routines.Count > 0)
                yield return null;
        }

        public IEnumerator RunOne(IEnumerator routine)
        {
            yield return host.StartCoroutine(routine);
            routines.Remove(routine);
        }
    }
}

using System;
using System.Collections;
using NorvoEngine;

namespace NorvoTests
{
    // Counts the calls the engine makes on it by name, and runs coroutines that count their steps.
    public class Recorder : MonoBehaviour
    {
        public int ticks;
        public int steps;
        public string received;

        void Tick() { ticks++; }

        void Receive(string value) { received = value; }

        public IEnumerator CountFrames()
        {
            while (true)
            {
                steps++;
                yield return null;
            }
        }

        // Steps twice, then throws from its third step.
        public IEnumerator FailOnThirdStep()
        {
            steps++;
            yield return null;
            steps++;
            yield return null;
            throw new InvalidOperationException("third step");
        }
    }

    public class Marker : MonoBehaviour
    {
    }

    // A value-type enumerator: its steps are counted in a static, since each boxed copy has its own fields.
    public struct CountingStepper : IEnumerator
    {
        public static int steps;
        public int left;

        public bool MoveNext()
        {
            steps++;
            return --left > 0;
        }

        public object Current { get { return null; } }

        public void Reset() { }
    }
}

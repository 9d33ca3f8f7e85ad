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
    }

    public class Marker : MonoBehaviour
    {
    }
}

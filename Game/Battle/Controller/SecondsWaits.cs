using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // One wait instruction per length, made on its first use and yielded by every routine that waits as
    // long: the engine only reads the length of what a routine yields, and the battle's routines wait on
    // every blow. For the battle's own lengths (constants and settings), not for lengths drawn at random,
    // each of which would stay. Main thread only.
    public static class SecondsWaits
    {
        static readonly Dictionary<float, WaitForSeconds> s_Waits = new Dictionary<float, WaitForSeconds>();

        public static WaitForSeconds For(float seconds)
        {
            WaitForSeconds wait;
            if (!s_Waits.TryGetValue(seconds, out wait))
            {
                wait = new WaitForSeconds(seconds);
                s_Waits.Add(seconds, wait);
            }
            return wait;
        }
    }
}

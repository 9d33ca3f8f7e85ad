// The same managed loop over two internal calls of one shape (no arguments, a float back): the engine's
// Time.deltaTime, and a bare function the benchmark registers itself.
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace NorvoBench
{
    public static class BareCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float ReturnFloat();
    }

    public static class CallBenchLoops
    {
        public static float EngineCalls(int count)
        {
            float sum = 0.0f;
            for (int i = 0; i < count; ++i)
                sum += Time.deltaTime;
            return sum;
        }

        public static float BareCalls(int count)
        {
            float sum = 0.0f;
            for (int i = 0; i < count; ++i)
                sum += NorvoBench.BareCalls.ReturnFloat();
            return sum;
        }
    }
}

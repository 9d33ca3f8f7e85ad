using System;

namespace NorvoEngine
{
    // The clock of held-track repeat steps; tests replace the source with their own.
    internal static class GUIClock
    {
        internal static Func<DateTime> source = () => DateTime.Now;

        internal static DateTime now { get { return source(); } }
    }
}

// Calls the built-in resource lookup of the engine API the way NorvoEngine.Resources does, and says
// what came back.
using System;
using System.Runtime.CompilerServices;

namespace NorvoTests
{
    public static class BuiltinResourceProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern NorvoEngine.Object Get(Type type, string path);

        // "null", "id <instance id>", or the exception's class and message.
        public static string Describe(Type type, string path)
        {
            try
            {
                NorvoEngine.Object found = Get(type, path);
                return found == null ? "null" : "id " + found.GetInstanceID();
            }
            catch (Exception e)
            {
                return e.GetType().Name + ": " + e.Message;
            }
        }
    }
}

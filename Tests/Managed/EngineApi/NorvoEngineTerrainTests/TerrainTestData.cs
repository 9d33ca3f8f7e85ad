using System;
using System.Reflection;
using System.Runtime.CompilerServices;
using NorvoEngine;

namespace NorvoTests
{
    static class TerrainTestData
    {
        // A 32 × 10 × 32 m asset with `resolution` samples a side.
        public static TerrainData Make(int resolution = 33)
        {
            TerrainData data = new TerrainData();
            data.heightmapResolution = resolution;
            data.size = new Vector3(32, 10, 32);
            return data;
        }

        // A private member called directly, as a script that skipped the managed checks would reach the
        // internal call; its exception is raised as it stands.
        public static object CallPrivate(object target, string name, params object[] arguments)
        {
            MethodInfo method = target.GetType().GetMethod(name, BindingFlags.Instance | BindingFlags.NonPublic);
            try
            {
                return method.Invoke(target, arguments);
            }
            catch (TargetInvocationException wrapped)
            {
                throw wrapped.InnerException;
            }
        }
    }
}

namespace NorvoTests
{
    // The engine test host's view of the neighbours a native terrain keeps: their handles, zero for none.
    static class TerrainNeighbors
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Of(IntPtr terrainInstance, out IntPtr left, out IntPtr top, out IntPtr right,
                                     out IntPtr bottom);
    }

    // Records the change notices a terrain asset sends its users.
    public class TerrainChangeRecorder : NorvoEngine.MonoBehaviour
    {
        public readonly System.Collections.Generic.List<int> notices = new System.Collections.Generic.List<int>();

        void OnTerrainChanged(int flags) { notices.Add(flags); }
    }
}

using System.Reflection;
using NorvoEngine;

namespace NorvoTests
{
    // Runs an asset's wake message again, as loading it after its fields were filled would.
    static class Wakes
    {
        public static void Again(ScriptableObject asset)
        {
            MethodInfo awake = asset.GetType().GetMethod("Awake", BindingFlags.Instance | BindingFlags.NonPublic);
            awake.Invoke(asset, null);
        }
    }
}

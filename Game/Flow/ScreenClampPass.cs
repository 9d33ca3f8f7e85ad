using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // Checks every enabled screen clamp once a frame from one hidden object, kept across scene loads, so
    // that a clamp that stays put costs no script call of its own. Clamps join while enabled.
    internal class ScreenClampPass : MonoBehaviour
    {
        const string kObjectName = "@ScreenClampPass";
        const HideFlags kPassFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;

        static readonly List<ScreenClamp> clamps = new List<ScreenClamp>();
        static ScreenClampPass instance;

        public static void Join(ScreenClamp clamp)
        {
            if (!instance)
            {
                var holder = new GameObject(kObjectName);
                holder.hideFlags = kPassFlags;
                instance = holder.AddComponent<ScreenClampPass>();
                DontDestroyOnLoad(holder);
            }
            if (!clamps.Contains(clamp))
                clamps.Add(clamp);
        }

        public static void Leave(ScreenClamp clamp) { clamps.Remove(clamp); }

        // A clamp only moves transforms, so none joins or leaves during the pass (a destroyed clamp has
        // left in its disable).
        void Update()
        {
            for (int i = clamps.Count - 1; i >= 0; --i)
                clamps[i].Check();
        }
    }
}

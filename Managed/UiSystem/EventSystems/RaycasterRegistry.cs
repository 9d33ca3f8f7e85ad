// The enabled raycasters, unique and in registration order. Created on first use, kept for the process.
using System.Collections.Generic;

namespace NorvoEngine.EventSystems
{
    public static class RaycasterRegistry
    {
        static readonly List<RaycasterBase> s_Raycasters = new List<RaycasterBase>();

        public static void Add(RaycasterBase raycaster)
        {
            if (!s_Raycasters.Contains(raycaster))
                s_Raycasters.Add(raycaster);
        }

        public static void Remove(RaycasterBase raycaster) { s_Raycasters.Remove(raycaster); }

        // The list itself: callers read it, they do not copy or change it.
        public static List<RaycasterBase> GetAll() { return s_Raycasters; }
    }
}

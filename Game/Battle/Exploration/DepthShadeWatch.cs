using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The camera watch of every active DepthShade, run once a frame after the behaviours' updates and
    // sequences, so a camera moved in this frame's Update re-shades in this frame. Per camera it reads
    // the position once and re-shades a shade whose last seen height differs: a camera that moves only
    // sideways re-shades nothing. Made on first use on an object of its own. Main thread only.
    public class DepthShadeWatch : MonoBehaviour
    {
        const string kObjectName = "DepthShadeWatch";

        sealed class CameraGroup
        {
            public Transform camera;
            public readonly List<DepthShade> shades = new List<DepthShade>();
        }

        static DepthShadeWatch instance;
        readonly List<CameraGroup> groups = new List<CameraGroup>();

        public static void Add(DepthShade shade)
        {
            if (!instance)
                instance = new GameObject(kObjectName).AddComponent<DepthShadeWatch>();
            CameraGroup group = instance.Find(shade.cameraTransform);
            if (group == null)
            {
                group = new CameraGroup { camera = shade.cameraTransform };
                instance.groups.Add(group);
            }
            if (!group.shades.Contains(shade))
                group.shades.Add(shade);
        }

        public static void Remove(DepthShade shade)
        {
            if (!instance)
                return;
            foreach (CameraGroup group in instance.groups)
                group.shades.Remove(shade);
        }

        public static bool IsWatched(DepthShade shade)
        {
            if (!instance)
                return false;
            foreach (CameraGroup group in instance.groups)
                if (group.shades.Contains(shade))
                    return true;
            return false;
        }

        CameraGroup Find(Transform camera)
        {
            foreach (CameraGroup group in groups)
                if (group.camera == camera)
                    return group;
            return null;
        }

        // Backwards, so a shade that a re-shade switches off (and so removes) skips no other.
        void LateUpdate()
        {
            for (int g = groups.Count - 1; g >= 0; --g)
            {
                CameraGroup group = groups[g];
                if (!group.camera || group.shades.Count == 0)
                {
                    groups.RemoveAt(g);
                    continue;
                }
                Vector3 seen = group.camera.position;
                for (int i = group.shades.Count - 1; i >= 0; --i)
                {
                    if (i >= group.shades.Count)
                        continue;
                    DepthShade shade = group.shades[i];
                    if (seen.y != shade.lastCameraPosition.y)
                    {
                        shade.lastCameraPosition = seen;
                        shade.UpdateShade();
                    }
                    else
                        shade.lastCameraPosition = seen;
                }
            }
        }
    }
}

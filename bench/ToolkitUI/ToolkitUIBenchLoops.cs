// The touch UI benchmark's scene and loops: eight UI cameras, deepest first, each seeing a layer of its
// own, and one UI item that only the shallowest camera sees, so every touch is cast through all eight.
// The manager's frame (its camera sort and multi-touch pass) runs against a plain script that makes
// the same casts: for each touch and each camera in depth order, a ray from the camera and a cast
// within its clip range and mask, until one hits.
using System;
using System.Reflection;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static class ToolkitUIBenchLoops
    {
        public const int kCameras = 8;
        const int kFirstLayer = 8;

        static Action s_ManagerFrame;
        static Camera[] s_Cameras;
        static int[] s_Masks;
        static sp2dUIItem s_Item;

        // Returns the number of UI cameras made, 0 when the scene could not be built.
        public static int Prepare()
        {
            var managerObject = new GameObject("UI");
            sp2dUIManager manager = managerObject.AddComponent<sp2dUIManager>();
            manager.UseMultiTouch = true;
            s_Cameras = new Camera[kCameras];
            s_Masks = new int[kCameras];
            for (int i = 0; i < kCameras; ++i)
            {
                var eye = new GameObject("UICamera" + i);
                eye.transform.position = new Vector3(0, 0, -10);
                Camera camera = eye.AddComponent<Camera>();
                camera.orthographic = true;
                camera.orthographicSize = 5;
                camera.depth = kCameras - i; // the first made is cast first
                camera.cullingMask = 1 << (kFirstLayer + i);
                eye.AddComponent<sp2dUICamera>();
                s_Cameras[i] = camera;
                s_Masks[i] = camera.cullingMask;
            }
            // A wall that covers every camera's view, on the last camera's layer only.
            var wall = new GameObject("Wall");
            wall.layer = kFirstLayer + kCameras - 1;
            wall.transform.localScale = new Vector3(1000, 1000, 1);
            wall.AddComponent<BoxCollider>();
            s_Item = wall.AddComponent<sp2dUIItem>();
            MethodInfo update = typeof(sp2dUIManager).GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
            if (update == null)
                return 0;
            s_ManagerFrame = (Action)Delegate.CreateDelegate(typeof(Action), manager, update);
            return kCameras;
        }

        // One manager frame; 1 when the item is pressed after it.
        public static int ManagerPressed()
        {
            s_ManagerFrame();
            return s_Item.IsPressed ? 1 : 0;
        }

        // Touches whose plain casts hit the item in one frame.
        public static int PlainHits()
        {
            return PlainFrame();
        }

        public static void ManagerFrames(int frames)
        {
            Action frame = s_ManagerFrame;
            for (int f = 0; f < frames; ++f)
                frame();
        }

        public static void PlainFrames(int frames)
        {
            for (int f = 0; f < frames; ++f)
                PlainFrame();
        }

        // As lean as a script would write it: touches read one by one, masks held, the item taken
        // from the first hit.
        static int PlainFrame()
        {
            int hits = 0;
            Camera[] cameras = s_Cameras;
            int[] masks = s_Masks;
            int touches = Input.touchCount;
            for (int t = 0; t < touches; ++t)
            {
                Vector2 at = Input.GetTouch(t).position;
                var point = new Vector3(at.x, at.y, 0f);
                for (int c = 0; c < cameras.Length; ++c)
                {
                    Camera camera = cameras[c];
                    Ray ray = camera.ScreenPointToRay(point);
                    RaycastHit hit;
                    if (Physics.Raycast(ray, out hit, camera.farClipPlane - camera.nearClipPlane, masks[c]))
                    {
                        if (hit.collider.GetComponent<sp2dUIItem>() != null)
                            ++hits;
                        break;
                    }
                }
            }
            return hits;
        }
    }
}

using NorvoEngine;

namespace NorvoEngineInternal
{
    // What the mouse-event tracker reads each frame: the pointer, the first button, the cameras and the
    // ray casts through them. SendMouseEvents.world holds the one in use.
    public interface IMouseEventWorld
    {
        Vector3 mousePosition { get; }
        bool GetMouseButtonDown(int button);
        bool GetMouseButton(int button);

        int allCamerasCount { get; }
        // Fills cameras from the start; answers the number written.
        int GetAllCameras(Camera[] cameras);
        bool RendersIntoTexture(Camera camera);
        Rect PixelRect(Camera camera);
        bool HasGUILayer(Camera camera);
        // The game object of the GUI element under the position, or null.
        GameObject GUIHitTest(Camera camera, Vector3 position);
        int EventMask(Camera camera);
        int CullingMask(Camera camera);
        int ClearFlags(Camera camera);
        float NearClipPlane(Camera camera);
        float FarClipPlane(Camera camera);
        Ray ScreenPointToRay(Camera camera, Vector3 position);

        // The game object hit first (the rigidbody's when the collider has one), or null.
        GameObject Raycast(Ray ray, float distance, int layerMask);
        // The number of 2D hits along the ray; first is the game object of the first (the rigidbody's when
        // the collider has one).
        int GetRayIntersection2D(Ray ray, float distance, int layerMask, out GameObject first);
    }
}

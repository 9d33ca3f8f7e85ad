using NorvoEngine;

namespace World
{
    // Pins its object to one of nine points of a camera's visible area (0..8: left, centre, right of the
    // upper row, then the middle row, then the lower row), plus an offset in native pixels. Screen-bound
    // objects (popups) are parented under it.
    public class CameraAnchor : MonoBehaviour
    {
        public const int kUpperLeft = 0;
        public const int kLowerLeft = 6;

        public int anchorPoint = kLowerLeft;
        // Data from before the rows were counted from the top: converted once, on first read.
        public int legacyAnchor = -1;
        public bool anchorToNativeBounds;
        public Vector2 offset = Vector2.zero; // native pixels
        // The camera followed.
        public new Camera camera;
        // The camera found last; cleared whenever the followed camera is set.
        public Camera cachedCamera;
        // Where anchored objects go; this component when not set.
        public Component anchor;
        GameCamera cachedGameCamera;
        Camera gameCameraOf;
        Transform cachedTransform;

        public Component GetAnchor() { return anchor ? anchor : this; }

        // Legacy values 0..2 and 6..8 swap rows; the middle row stays.
        public int GetAnchorPoint()
        {
            if (legacyAnchor != -1)
            {
                int value = legacyAnchor;
                if (value >= 0 && value <= 2)
                    value += 6;
                else if (value >= 6 && value <= 8)
                    value -= 6;
                anchorPoint = value;
                legacyAnchor = -1;
            }
            return anchorPoint;
        }

        public void SetAnchorPoint(int value)
        {
            legacyAnchor = -1;
            anchorPoint = value;
        }

        Camera FollowedCamera()
        {
            if (!cachedCamera)
                cachedCamera = camera ? camera : Camera.main;
            return cachedCamera;
        }

        void LateUpdate()
        {
            Camera followed = FollowedCamera();
            if (!followed)
                return;
            if (gameCameraOf != followed)
            {
                gameCameraOf = followed;
                cachedGameCamera = followed.GetComponent<GameCamera>();
            }
            if (!cachedTransform)
                cachedTransform = transform;
            Rect area = cachedGameCamera ? (anchorToNativeBounds ? cachedGameCamera.GetNativeScreenExtents()
                                                                 : cachedGameCamera.GetScreenExtents())
                                         : followed.pixelRect;
            int point = GetAnchorPoint();
            int column = point % 3;
            int row = point / 3;
            float x = column == 0 ? area.xMin : column == 1 ? area.center.x : area.xMax;
            float y = row == 0 ? area.yMax : row == 1 ? area.center.y : area.yMin;
            float unit = cachedGameCamera ? cachedGameCamera.GetSizeAtDistance(1f) : 1f;
            Vector3 at = new Vector3(x + offset.x * unit, y + offset.y * unit, 0f);
            Vector3 current = cachedTransform.position;
            if (cachedGameCamera)
                at = followed.transform.position + new Vector3(at.x, at.y, current.z - followed.transform.position.z);
            else
                at = followed.ScreenToWorldPoint(new Vector3(at.x, at.y, current.z - followed.transform.position.z));
            if (at != current)
                cachedTransform.position = at;
        }
    }
}

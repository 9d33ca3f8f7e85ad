using System;
using NorvoEngine;

namespace World
{
    // The projection settings of one game camera.
    [Serializable]
    public class CameraSettings
    {
        public const int kOrthographic = 0;
        public const int kPerspective = 1;
        // orthographicType
        public const int kFromPixelsPerMeter = 0;
        public const int kFromOrthographicSize = 1;

        public int projection = kOrthographic;
        public float orthographicSize = 10.0f;
        public float pixelsPerMeter = 100.0f;
        public int origin = 1; // 1: the native area is centred on the camera
        public int orthographicType = kFromPixelsPerMeter;
        public int transparencySortMode;
        public float fieldOfView = 60.0f; // degrees
        public Rect rect = new Rect(0, 0, 1, 1);
    }
}

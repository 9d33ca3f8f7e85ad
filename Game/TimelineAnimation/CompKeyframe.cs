using System;
using NorvoEngine;

namespace TimelineAnimation
{
    // One sample of a layer's transform. Values only: what a keyframe does not mention stays zero, so
    // a keyframe without scale or opacity is invisible.
    public class CompKeyframe
    {
        const double kVectorTolerance = 1e-10; // squared length of the difference
        const double kFloatTolerance = 0.0001;

        public int frame;
        public Vector3 scale;
        public Vector3 anchorPoint;
        public float rotation;
        public float opacity;
        public bool visible;
        // As written (y pointing down); position is the engine's orientation (y up).
        public Vector3 sourcePosition;
        public Vector3 position;
        public bool unchanged;
        public bool scaleChanged = true;
        public bool anchorChanged = true;
        public bool rotationChanged = true;
        public bool opacityChanged = true;
        public bool positionChanged = true;
        public bool visibilityChanged = true;

        public void SetPosition(float x, float y, float z)
        {
            sourcePosition = new Vector3(x, y, z);
            position = new Vector3(x, -y, z);
        }

        public void UpdateVisibility() { visible = scale.x != 0f && scale.y != 0f && opacity > 0f; }

        public void CompareWithPrevious(CompKeyframe previous)
        {
            if (previous == null)
                return;
            scaleChanged = !NearlyEqual(scale, previous.scale);
            anchorChanged = !NearlyEqual(anchorPoint, previous.anchorPoint);
            positionChanged = !NearlyEqual(position, previous.position);
            rotationChanged = !NearlyEqual(rotation, previous.rotation);
            opacityChanged = !NearlyEqual(opacity, previous.opacity);
            visibilityChanged = visible != previous.visible;
            unchanged = !(scaleChanged || anchorChanged || positionChanged || rotationChanged || opacityChanged ||
                          visibilityChanged);
        }

        static bool NearlyEqual(Vector3 a, Vector3 b)
        {
            double x = (double)a.x - b.x, y = (double)a.y - b.y, z = (double)a.z - b.z;
            return x * x + y * y + z * z < kVectorTolerance;
        }

        static bool NearlyEqual(float a, float b) { return Math.Abs((double)a - b) < kFloatTolerance; }
    }
}

using System;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // How large a camera's view is at the sprite plane z = 0, corrected by referenceHeight / nativeHeight
    // and divided by pixelScale. Values are fixed until the next Setup. One scene-wide instance.
    public class sp2dPixelScaleHelper : MonoBehaviour
    {
        // Degrees to radians, rounded to float.
        const float kDegToRad = 0.017453292f;

        public new Camera camera;
        public int referenceHeight = 640;
        public float pixelScale = 1.0f;
        public float nativeHeight = 640.0f;
        public float halfHeightPerDistance; // perspective: half the view height at distance 1; 0 orthographic
        public float halfHeight;            // at the plane z = 0

        static sp2dPixelScaleHelper instance;

        public static sp2dPixelScaleHelper Instance
        {
            get
            {
                if (!instance)
                {
                    instance = (sp2dPixelScaleHelper)Object.FindObjectOfType(typeof(sp2dPixelScaleHelper));
                    if (instance)
                        instance.Setup();
                }
                return instance;
            }
        }

        void Awake()
        {
            Setup();
            instance = this;
        }

        public virtual void Setup()
        {
            double ratio = (float)referenceHeight / nativeHeight;
            Camera own = GetComponent<Camera>();
            if (own)
                camera = own;
            if (!camera)
                camera = Camera.main;
            if (!camera)
            {
                // Keeps the values of the last set-up.
                Debug.LogError("Pixel scale of '" + name + "': no camera to measure");
                camera = null;
                return;
            }
            if (camera.orthographic)
            {
                halfHeight = (float)(ratio * camera.orthographicSize / pixelScale);
                halfHeightPerDistance = 0f;
            }
            else
            {
                halfHeightPerDistance =
                    (float)(ratio * Math.Tan((double)camera.fieldOfView * kDegToRad * 0.5) / pixelScale);
                halfHeight = (float)((double)halfHeightPerDistance * -camera.transform.position.z);
            }
        }

        public static float PerspectiveHalfHeight(float fieldOfView, float distance)
        {
            return (float)Math.Abs(Math.Tan((double)fieldOfView * kDegToRad * 0.5) * distance);
        }

        public bool IsOrthographic() { return camera.orthographic; }
    }
}

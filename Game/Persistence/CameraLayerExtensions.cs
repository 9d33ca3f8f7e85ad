using NorvoEngine;

namespace Persistence
{
    // Culling-mask changes of a camera by layer mask or layer name. A name that is no layer (-1) acts on
    // bit 31, as the shift takes the layer modulo 32.
    public static class CameraLayerExtensions
    {
        static int MaskOf(string layerName) { return 1 << (LayerMask.NameToLayer(layerName) & 31); }

        public static void ShowLayer(this Camera camera, int mask) { camera.cullingMask |= mask; }
        public static void HideLayer(this Camera camera, int mask) { camera.cullingMask &= ~mask; }
        public static void ToggleLayer(this Camera camera, int mask) { camera.cullingMask ^= mask; }
        // Bit 31 makes the masked value negative: that layer alone never counts as visible.
        public static bool IsLayerVisible(this Camera camera, int mask) { return (camera.cullingMask & mask) > 0; }

        public static void SetLayerVisible(this Camera camera, int mask, bool visible)
        {
            bool shown = camera.IsLayerVisible(mask);
            if (visible && !shown)
                camera.ShowLayer(mask);
            else if (!visible && shown)
                camera.HideLayer(mask);
        }

        public static void ShowLayer(this Camera camera, string layerName) { camera.ShowLayer(MaskOf(layerName)); }
        public static void HideLayer(this Camera camera, string layerName) { camera.HideLayer(MaskOf(layerName)); }
        public static void ToggleLayer(this Camera camera, string layerName) { camera.ToggleLayer(MaskOf(layerName)); }
        public static bool IsLayerVisible(this Camera camera, string layerName) { return camera.IsLayerVisible(MaskOf(layerName)); }

        public static void SetLayerVisible(this Camera camera, string layerName, bool visible)
        {
            camera.SetLayerVisible(MaskOf(layerName), visible);
        }
    }
}

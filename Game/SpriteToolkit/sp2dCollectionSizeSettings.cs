using System;
using NorvoEngine;
using World;

namespace SpriteToolkit
{
    // How a collection's pixels map to world units.
    [Serializable]
    public class sp2dCollectionSizeSettings
    {
        public const int kExplicit = 0;       // orthographic size and target resolution
        public const int kPixelsPerMeter = 1;

        public int kind = kPixelsPerMeter;
        public float orthoSize = 10f;
        public float pixelsPerMeter = 100f;
        public float width = 960f;  // pixels
        public float height = 640f; // pixels

        public static sp2dCollectionSizeSettings FromOrthoSizeAndHeight(float orthoSize, float targetHeight)
        {
            return FromResolution(orthoSize, targetHeight, targetHeight);
        }

        public static sp2dCollectionSizeSettings FromResolution(float orthoSize, float width, float height)
        {
            var settings = new sp2dCollectionSizeSettings();
            settings.kind = kExplicit;
            settings.orthoSize = orthoSize;
            settings.width = width;
            settings.height = height;
            return settings;
        }

        public static sp2dCollectionSizeSettings FromPixelsPerMeter(float pixelsPerMeter)
        {
            var settings = new sp2dCollectionSizeSettings();
            settings.kind = kPixelsPerMeter;
            settings.pixelsPerMeter = pixelsPerMeter;
            return settings;
        }

        public static sp2dCollectionSizeSettings CreateDefault() { return FromPixelsPerMeter(100f); }

        public static sp2dCollectionSizeSettings ForPixelCamera() { return FromPixelsPerMeter(1f); }

        public static sp2dCollectionSizeSettings FromCamera(GameCamera camera)
        {
            var result = new sp2dCollectionSizeSettings();
            GameCamera root = camera.GetSettingsRoot();
            CameraSettings settings = root.settings;
            if (settings.projection == CameraSettings.kOrthographic)
            {
                if (settings.orthographicType == CameraSettings.kFromPixelsPerMeter)
                {
                    result.kind = kPixelsPerMeter;
                    result.pixelsPerMeter = settings.pixelsPerMeter;
                }
                else if (settings.orthographicType == CameraSettings.kFromOrthographicSize)
                {
                    result.kind = kExplicit;
                    result.height = root.nativeHeight;
                    result.orthoSize = settings.orthographicSize;
                }
            }
            else if (settings.projection == CameraSettings.kPerspective)
            {
                result.kind = kPixelsPerMeter;
                result.pixelsPerMeter = 100f;
            }
            return result;
        }

        public void SetFromOldSettings(bool pixelCamera, float oldOrthoSize, float targetHeight)
        {
            if (pixelCamera)
            {
                kind = kPixelsPerMeter;
                pixelsPerMeter = 1f;
            }
            else
            {
                kind = kExplicit;
                height = targetHeight;
                orthoSize = oldOrthoSize;
            }
        }

        public void CopyFrom(sp2dCollectionSizeSettings other)
        {
            kind = other.kind;
            width = other.width;
            height = other.height;
            orthoSize = other.orthoSize;
            pixelsPerMeter = other.pixelsPerMeter;
        }

        public float GetOrthoSize() { return kind == kPixelsPerMeter ? 0.5f : orthoSize; }

        public float GetTargetHeight() { return kind == kPixelsPerMeter ? pixelsPerMeter : height; }
    }
}

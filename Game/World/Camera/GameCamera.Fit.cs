using NorvoEngine;

namespace World
{
    // The fit of the native area to the screen: the override that matches the screen picks a scale and
    // an offset, the viewport clip (when on) narrows the engine camera's viewport, and the orthographic
    // projection is built for what stays visible. Units: native pixels unless said otherwise.
    public partial class GameCamera
    {
        // Only other platforms' desktop builds shift by half a pixel.
        const float kHalfPixel = 0f;

        public Vector2 GetNativeResolution() { return new Vector2(nativeWidth, nativeHeight); }
        public Rect GetScreenExtents() { return screenExtents; }
        public Rect GetNativeScreenExtents() { return nativeScreenExtents; }
        public Vector2 GetCameraOffset() { return cameraOffset; }

        // The zoom the projection was last built with: what is drawn now, even while a tween has moved
        // the zoom on since this camera's update.
        public float GetProjectedZoom() { return projectedZoom; }

        // The first override of the settings root that matches the engine camera's pixel size.
        public ResolutionOverride GetCurrentOverride()
        {
            Camera engineCamera = ScreenCamera;
            ResolutionOverride[] overrides = GetSettingsRoot().resolutionOverrides;
            if (!engineCamera || overrides == null)
                return null;
            int w = (int)engineCamera.pixelWidth;
            int h = (int)engineCamera.pixelHeight;
            foreach (ResolutionOverride entry in overrides)
                if (entry != null && entry.Match(w, h))
                    return entry;
            return null;
        }

        public void UpdateCameraMatrix()
        {
            Camera engineCamera = ScreenCamera;
            if (!engineCamera)
                return;
            GameCamera root = GetSettingsRoot();
            CameraSettings rootSettings = root.settings;
            bool centred = rootSettings.origin == 1;
            float w = engineCamera.pixelWidth;
            float h = engineCamera.pixelHeight;
            float nw = nativeWidth;
            float nh = nativeHeight;
            ResolutionOverride entry = GetCurrentOverride();
            Vector2 scale = ResolutionOverride.GetScale(entry, w, h, nw, nh);
            Vector2 offset = ResolutionOverride.GetOffset(entry, centred, w, h, nw, nh, scale);
            lastScale = scale;
            lastOffset = offset;

            // The visible rectangle in screen pixels: x0, y0 to x1, y1.
            float x0 = offset.x, y0 = offset.y, x1 = offset.x + w, y1 = offset.y + h;
            Vector2 nativeOrigin = Vector2.zero;
            if (!viewportClipping)
            {
                if (engineCamera.rect != rootSettings.rect)
                    engineCamera.rect = rootSettings.rect;
                if (centred)
                {
                    x0 -= w * 0.5f;
                    x1 -= w * 0.5f;
                    y0 -= h * 0.5f;
                    y1 -= h * 0.5f;
                    nativeOrigin = new Vector2(-nw * 0.5f, -nh * 0.5f);
                }
            }
            else
            {
                ClipViewport(engineCamera, centred, scale, offset, w, h, ref x0, ref y0, ref x1, ref y1);
            }

            float unit = rootSettings.orthographicType == CameraSettings.kFromPixelsPerMeter
                             ? 1f / rootSettings.pixelsPerMeter
                             : rootSettings.orthographicSize * 2f / root.nativeHeight;
            unit *= 1f / zoom;
            projectedZoom = zoom;
            if (!viewportClipping)
            {
                Rect viewport = engineCamera.rect;
                float vw = Mathf.Min(viewport.width, 1f - viewport.x);
                float vh = Mathf.Min(viewport.height, 1f - viewport.y);
                if (vw > 0f && vh > 0f)
                    scale = new Vector2(scale.x / vw, scale.y / vh);
            }
            screenExtents = new Rect(x0 * unit / scale.x, y0 * unit / scale.y, (x1 - x0) * unit / scale.x,
                                     (y1 - y0) * unit / scale.y);
            nativeScreenExtents = new Rect(nativeOrigin.x * unit, nativeOrigin.y * unit, nw * unit, nh * unit);
            if (rootSettings.projection != CameraSettings.kOrthographic)
                return;
            engineCamera.projectionMatrix =
                Matrix4x4.Ortho(screenExtents.xMin + kHalfPixel * unit, screenExtents.xMax + kHalfPixel * unit,
                                screenExtents.yMin - kHalfPixel * unit, screenExtents.yMax - kHalfPixel * unit,
                                engineCamera.nearClipPlane, engineCamera.farClipPlane);
        }

        // The clip region becomes the engine camera's normalised viewport; what lies left of or below
        // the screen moves the visible rectangle instead.
        void ClipViewport(Camera engineCamera, bool centred, Vector2 scale, Vector2 offset, float w, float h,
                          ref float x0, ref float y0, ref float x1, ref float y1)
        {
            var region = new Vector4((int)viewportRegion.x, (int)viewportRegion.y, (int)viewportRegion.z,
                                     (int)viewportRegion.w);
            float visibleW = (x1 - x0) / scale.x;
            float visibleH = (y1 - y0) / scale.y;
            float vx = -offset.x / w + region.x / visibleW;
            float vy = -offset.y / h + region.y / visibleH;
            float vw = region.z / visibleW;
            float vh = region.w / visibleH;
            if (centred)
            {
                vx += (w - nativeWidth * scale.x) / w / 2f;
                vy += (h - nativeHeight * scale.y) / h / 2f;
            }
            // The clipped view shows the region itself.
            x0 = region.x * scale.x;
            y0 = region.y * scale.y;
            x1 = x0 + region.z * scale.x;
            y1 = y0 + region.w * scale.y;
            if (vx < 0f)
            {
                x0 -= vx * w;
                vw += vx;
                vx = 0f;
            }
            if (vy < 0f)
            {
                y0 -= vy * h;
                vh += vy;
                vy = 0f;
            }
            vw = Mathf.Min(vw, 1f - vx);
            vh = Mathf.Min(vh, 1f - vy);
            var viewport = new Rect(vx, vy, vw, vh);
            if (engineCamera.rect != viewport)
                engineCamera.rect = viewport;
        }
    }
}

using System;
using NorvoEngine;

namespace World
{
    // How one kind of screen shows the game camera's native area: which screens it matches (an exact
    // size, an aspect ratio or any), the scale it picks and where it puts the area.
    [Serializable]
    public class ResolutionOverride
    {
        public const int kMatchExact = 0;
        public const int kMatchAspect = 1;
        public const int kMatchAny = 2;
        // autoScaleMode
        public const int kScaleFixed = 0;
        public const int kScaleFitWidth = 1;
        public const int kScaleFitHeight = 2;
        public const int kScaleFitVisible = 3;
        public const int kScaleStretch = 4;
        public const int kScaleFitVisiblePowerOfTwo = 5;
        public const int kScalePixelPerfect = 6;
        public const int kScaleFill = 7;
        // fitMode
        public const int kFitConstantOffset = 0;
        public const int kFitCentre = 1;
        public const string kDefaultName = "Default";

        public string name = "";
        public int matchBy;
        public int width;
        public int height;
        public float aspectNumerator = 4.0f;
        public float aspectDenominator = 3.0f;
        public float scale = 1.0f;
        public Vector2 offsetPixels = Vector2.zero;
        public int autoScaleMode;
        public int fitMode;

        // The entry of a new camera: every screen, the whole native area visible and centred.
        public static ResolutionOverride CreateDefault()
        {
            return new ResolutionOverride {name = kDefaultName, matchBy = kMatchAny, autoScaleMode = kScaleFitVisible,
                                           fitMode = kFitCentre, scale = 1.0f};
        }

        public bool Match(int pixelWidth, int pixelHeight)
        {
            switch (matchBy)
            {
            case kMatchExact:
                return pixelWidth == width && pixelHeight == height;
            case kMatchAspect:
                return Mathf.Approximately(pixelWidth * aspectDenominator / aspectNumerator, pixelHeight);
            case kMatchAny:
                return true;
            default:
                return false;
            }
        }

        // Screen pixels per native pixel on each axis, for a screen of w x h showing a native area of
        // nw x nh. A null override keeps 1.
        public static Vector2 GetScale(ResolutionOverride entry, float w, float h, float nw, float nh)
        {
            if (entry == null)
                return Vector2.one;
            switch (entry.autoScaleMode)
            {
            case kScaleFitWidth:
                return Uniform(w / nw);
            case kScaleFitHeight:
                return Uniform(h / nh);
            case kScaleFitVisible:
                return Uniform(FitVisible(w, h, nw, nh));
            case kScaleStretch:
                return new Vector2(w / nw, h / nh);
            case kScaleFitVisiblePowerOfTwo:
            {
                float s = FitVisible(w, h, nw, nh);
                // Shrinking goes by halves, growing by whole steps, so pixels stay crisp.
                s = s <= 1f ? Mathf.Pow(2f, Mathf.Floor(Mathf.Log(s, 2f))) : Mathf.Floor(s);
                return Uniform(s);
            }
            case kScalePixelPerfect:
                return Vector2.one;
            case kScaleFill:
                return Uniform(Mathf.Max(w / nw, h / nh));
            default:
                return Uniform(entry.scale);
            }
        }

        // Where the native area's corner goes, in screen pixels; a centred origin needs no offset.
        public static Vector2 GetOffset(ResolutionOverride entry, bool centredOrigin, float w, float h, float nw,
                                        float nh, Vector2 scale)
        {
            if (entry == null)
                return Vector2.zero;
            if (entry.fitMode == kFitConstantOffset)
                return -entry.offsetPixels;
            if (entry.fitMode == kFitCentre && !centredOrigin)
                return new Vector2(-Mathf.Round((w - nw * scale.x) * 0.5f), -Mathf.Round((h - nh * scale.y) * 0.5f));
            return Vector2.zero;
        }

        static float FitVisible(float w, float h, float nw, float nh) { return nw / nh <= w / h ? h / nh : w / nw; }

        static Vector2 Uniform(float s) { return new Vector2(s, s); }
    }
}

using System;
using System.Collections.Generic;
using NorvoEngine;

namespace TimelineAnimation
{
    // One layer of a composition with its per-frame samples. The frame table maps every frame of the
    // layer's life (counted from its first keyframe) to the keyframe in effect, so compacted keyframe
    // lists still answer every frame.
    public class CompLayer
    {
        // The source's extension with its dot, cut off to name the image resource.
        public const int kExtensionLength = 4;

        public string name;
        public string source;
        public List<CompKeyframe> keyframes = new List<CompKeyframe>();
        public List<int> frameTable = new List<int>();
        public string resourceName;
        public int compositionId;
        public int index;
        public int parentIndex;
        public int width = 1;
        public int height = 1;
        public CompLayerKind kind;
        public CompBlendMode blendMode;
        public int inFrame;
        public int outFrame;
        public float inPoint;
        public float outPoint;

        public int FrameCount { get { return frameTable.Count; } }
        public int LastFrame { get { return frameTable.Count - 1; } }

        public void AddKeyframe(CompKeyframe keyframe)
        {
            keyframes.Add(keyframe);
            frameTable.Add(keyframes.Count - 1);
        }

        public void SetKeyframes(List<CompKeyframe> list)
        {
            keyframes = new List<CompKeyframe>();
            frameTable.Clear();
            foreach (CompKeyframe keyframe in list)
                AddKeyframe(keyframe);
        }

        // Keeps only the change points; every frame then maps to the last kept keyframe at or before it.
        public void DropUnchangedKeyframes()
        {
            frameTable.Clear();
            var kept = new List<CompKeyframe>();
            foreach (CompKeyframe keyframe in keyframes)
            {
                if (!keyframe.unchanged)
                    kept.Add(keyframe);
                frameTable.Add(kept.Count - 1);
            }
            keyframes = kept;
        }

        public void EnsureFrameTable()
        {
            if (frameTable.Count > 0)
                return;
            for (int i = 0; i < keyframes.Count; ++i)
                frameTable.Add(i);
        }

        // Frames round half to even; an out point one frame short of the end ends at the frame count.
        public void SetInOutPoints(float inSeconds, float outSeconds, CompComposition composition)
        {
            inPoint = inSeconds;
            outPoint = outSeconds;
            inFrame = RoundHalfToEven(inSeconds / composition.frameDuration);
            outFrame = RoundHalfToEven(outSeconds / composition.frameDuration);
            if (outFrame + 1 == composition.frameCount)
                outFrame = composition.frameCount;
        }

        static int RoundHalfToEven(float quotient)
        {
            double rounded = Math.Round((double)quotient, MidpointRounding.ToEven);
            if (double.IsNaN(rounded) || rounded > int.MaxValue || rounded < int.MinValue)
                return 0;
            return (int)rounded;
        }

        // Null past the table's end. A negative frame is a caller's fault: reported, and null.
        public CompKeyframe GetKeyframeAtFrame(int frameNumber)
        {
            if (frameNumber < 0)
            {
                Debug.LogError("Timeline layer '" + name + "': negative frame " + frameNumber);
                return null;
            }
            if (frameNumber >= frameTable.Count)
                return null;
            int keyframeIndex = frameTable[frameNumber];
            if (keyframeIndex < 0 || keyframeIndex >= keyframes.Count)
                return null;
            return keyframes[keyframeIndex];
        }

        public string GetResourceName()
        {
            if (string.IsNullOrEmpty(resourceName))
            {
                if (source == null || source.Length < kExtensionLength)
                {
                    Debug.LogError("Timeline layer '" + name + "': source '" + source +
                                   "' is too short to name an image");
                    return "";
                }
                resourceName = source.Substring(0, source.Length - kExtensionLength);
            }
            return resourceName;
        }
    }
}

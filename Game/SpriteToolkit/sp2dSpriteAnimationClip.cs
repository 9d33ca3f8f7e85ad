using System.Runtime.CompilerServices;
using NorvoEngine;

namespace SpriteToolkit
{
    // A named list of frames played at a rate (frames per second) under one of seven wrap modes.
    [System.Serializable]
    public class sp2dSpriteAnimationClip
    {
        public const string kDefaultName = "Clip";
        const float kDefaultFps = 30f;

        public enum WrapMode
        {
            Loop = 0,
            LoopSection = 1, // the frames before loopStart once, then loopStart to the last repeated
            Once = 2,
            PingPong = 3,
            RandomFrame = 4,
            RandomLoop = 5,
            Single = 6,
        }

        public string name = kDefaultName;
        public sp2dSpriteAnimationFrame[] frames = new sp2dSpriteAnimationFrame[0];
        public float fps = kDefaultFps;
        public int loopStart;
        public WrapMode wrapMode = WrapMode.Loop;

        public sp2dSpriteAnimationClip() { }

        public sp2dSpriteAnimationClip(sp2dSpriteAnimationClip source) { CopyFrom(source); }

        public void CopyFrom(sp2dSpriteAnimationClip source)
        {
            name = source.name;
            if (source.frames == null)
                frames = null;
            else
            {
                frames = new sp2dSpriteAnimationFrame[source.frames.Length];
                for (int i = 0; i < frames.Length; ++i)
                {
                    if (source.frames[i] == null)
                        continue;
                    frames[i] = new sp2dSpriteAnimationFrame();
                    frames[i].CopyFrom(source.frames[i]);
                }
            }
            fps = source.fps;
            loopStart = source.loopStart;
            wrapMode = source.wrapMode;
            if (wrapMode == WrapMode.Single && frames != null && frames.Length > 1)
            {
                frames = new sp2dSpriteAnimationFrame[] { frames[0] };
                Debug.LogError("Sprite clip '" + name + "' is a single-frame clip: only its first frame is kept");
            }
        }

        public void Clear()
        {
            name = "";
            frames = new sp2dSpriteAnimationFrame[0];
            fps = kDefaultFps;
            loopStart = 0;
            wrapMode = WrapMode.Loop;
        }

        public bool IsEmpty { get { return string.IsNullOrEmpty(name) || frames == null || frames.Length == 0; } }

        public sp2dSpriteAnimationFrame GetFrame(int index) { return frames[index]; }

        // How many frames the animator can show; 0 when the array is missing.
        public int FrameCount
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return frames != null ? frames.Length : 0; }
        }
    }
}

using System;

namespace TimelineAnimation
{
    [Serializable]
    public class CompClipEntry
    {
        public const int kLoop = 1; // any other wrap mode plays once

        public CompositeAnimation animation;
        public string name = "";
        public int wrapMode;
        public bool isDefault;

        public bool Loops { get { return wrapMode == kLoop; } }
    }
}

using System;
using NorvoEngine;

namespace Battle
{
    // One hit of a chained party strike, authored inside the ability's prefab: the user's clip, the swing
    // sound (at soundFrame, or at once when it is 0), the impact sound while the hit runs, the frame the
    // blow lands on, the attack window opened there (seconds), the blow's power factor and the camera
    // shake at the blow (seconds, strength).
    [Serializable]
    public class ComboHit
    {
        public string clipName = "";
        public AudioClip swingSound;
        public AudioClip hitSound;
        public int soundFrame;
        public int hitFrame;
        public float windowLength;
        public float power = 1f;
        public float shakeDuration;
        public Vector3 shakeStrength;
    }
}

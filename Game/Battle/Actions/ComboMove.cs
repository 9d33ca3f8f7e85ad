using System;
using NorvoEngine;

namespace Battle
{
    // One move of a player combo, authored on the combo action: the user's clip, its sound (at the start
    // when soundFrame is 0, else at that frame), the impact sound while it runs, the frame it hits on, the
    // attack window opened at the hit (seconds; 0 opens none, which ends the combo after this move), the
    // damage factor and the camera shake at the hit.
    [Serializable]
    public class ComboMove
    {
        public string clip = "";
        public AudioClip sound;
        public int soundFrame;
        public AudioClip impactClip;
        public int hitFrame;
        public float windowLength;
        public float power = 1f;
        public float shakeDuration;
        public Vector3 shakeAmount;
    }
}

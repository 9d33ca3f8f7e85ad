using NorvoEngine;

namespace Battle
{
    // The leap on the attack clip with the lunge's own timings: swing sound at 12, lunge from 24 for 8
    // frames (ease 7) to 10 below the target, back from 41 over 26 frames (ease 3).
    public class LungeStrikeAction : LeapStrikeAction
    {
        public LungeStrikeAction()
        {
            attackSoundFrame = 12;
            leapFrame = 24;
            leapFrames = 8;
            leapEase = 7;
            returnFrame = 41;
            returnFrames = 26;
            returnEase = 3;
            landingOffset = new Vector3(0f, -10f, 0f);
        }

        protected override string LeapClip() { return StrikeAction.kAttackClip; }
    }
}

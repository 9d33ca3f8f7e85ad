using NorvoEngine;
using SpriteToolkit;

namespace Battle
{
    // An enemy made of parts: the second part of a two-part boss, whose companion (its first part) calls
    // minions for it. It reaches with a nine-slice limb that ends in a tip, shoots from its muzzle (its
    // animation turned from the base angle), and strikes its stretch pose, its aim pose or its special
    // routine, each one clip played to its end. As the minion of a minion boss it has a revival countdown,
    // lowered by one while it is above 0, and its revive and reaction routines.
    public class MultiPartEnemyBC : BattleCharacter
    {
        public const string kStretchClip = "Stretch";
        public const string kAimClip = "Aim";
        public const string kSpecialClip = "SpecialRoutine";
        public const string kReviveClip = "Revive";

        public CompanionBC companion;
        public sp2dNineSliceSprite limb;
        public Transform limbTip;
        public Transform muzzle;
        public float baseAngle; // degrees
        public int reviveCountdown;

        public void StartStretchPose() { StartPoseSequence(kStretchClip); }
        public void StartAimPose() { StartPoseSequence(kAimClip); }
        public void StartSpecialRoutine() { StartPoseSequence(kSpecialClip); }
        public void StartRevive() { StartPoseSequence(kReviveClip); }
        public void StartReaction() { StartPoseSequence(kReactionClip); }

        public void LowerReviveCountdown()
        {
            if (reviveCountdown > 0)
                --reviveCountdown;
        }
    }
}

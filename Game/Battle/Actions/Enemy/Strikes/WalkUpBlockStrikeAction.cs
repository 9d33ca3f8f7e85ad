using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // An enemy walks up to a point in front of its first target, strikes at hitFrame of its attack clip
    // behind a window that closes on the blow, shakes the camera for half a second as it lands, walks back
    // and faces as it did before. The approach point lies approachOffsetX against the target's facing and
    // approachOffsetY above the target's strike position.
    public class WalkUpBlockStrikeAction : StrikeAction
    {
        const float kShakeSeconds = 0.5f;

        protected CameraShaker shaker;
        public Vector3 shakeAmount = new Vector3(2f, 2f, 0f);
        public float approachOffsetX;
        public float approachOffsetY;

        public WalkUpBlockStrikeAction() { hitFrame = 35; }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            shaker = StageShaker();
        }

        protected override Vector3 StrikePosition()
        {
            float facingX = target.facingSource ? target.facingSource.facingVector.x : 1f;
            return target.GetStrikePosition() + new Vector3(-facingX * approachOffsetX, approachOffsetY, 0f);
        }

        protected override void BeforeBlow()
        {
            if (shaker)
                shaker.Shake(kShakeSeconds, shakeAmount, true, 1f);
        }

        protected override void OnFinish()
        {
            base.OnFinish();
            shaker = null;
        }
    }
}

using NorvoEngine;

namespace Battle
{
    // The run-up strike that shakes the camera as its blow lands, struck from strikeOffset beside the
    // target's strike position (x mirrored by the target's facing).
    public class ShakeStrikeAction : StrikeAction
    {
        const float kShakeSeconds = 0.5f;

        public Vector3 shakeStrength = new Vector3(2f, 2f, 0f);
        public Vector3 strikeOffset = Vector3.zero;

        public ShakeStrikeAction() { hitFrame = 35; }

        protected override Vector3 StrikePosition()
        {
            float facing = target.facingSource ? target.facingSource.GetFacingVector().x : 1f;
            return target.GetStrikePosition() + new Vector3(-facing * strikeOffset.x, strikeOffset.y, 0f);
        }

        protected override void BeforeBlow() { ShakeCamera(kShakeSeconds, shakeStrength); }
    }
}

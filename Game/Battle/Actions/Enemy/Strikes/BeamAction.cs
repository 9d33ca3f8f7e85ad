using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // Any enemy's beam: the shot of FlashShotAction with the user's beam clip, its beam standing in front
    // of the user one drawing order above it (mirrored when the user faces left). At frame 32 the beam
    // tilts from its authored rest by the target's angle, within a frame; from frame 45 it tilts back
    // over 10 frames. Judged, never blocked; no window opens.
    public class BeamAction : FlashShotAction
    {
        public const string kBeamClip = "Beam";
        public const string kBeamPrefab = "Beam";
        static readonly Vector3 kBeamOffset = new Vector3(85f, 57.5f, 0f); // x times the user's facing x
        const int kRestFrames = 10;
        const float kDegreesPerRadian = 57.29578f;

        Vector3 restAngles;

        protected override string EffectPrefab() { return kBeamPrefab; }
        protected override string ShotClip() { return kBeamClip; }

        protected override void PlaceEffect()
        {
            CharacterFacing facing = user.facingSource;
            float facingX = facing ? facing.facingVector.x : 1f;
            effect.transform.position = user.transform.position +
                                        new Vector3(facingX * kBeamOffset.x, kBeamOffset.y, kBeamOffset.z);
            var drawn = effect as CharacterAnimation;
            if (drawn)
            {
                if (user.animation)
                    drawn.SetSortingOrder(user.animation.GetSortingOrder() + 1);
                drawn.SetFacingFlipped(facing && facing.direction == Direction.Left);
            }
            restAngles = effect.transform.localEulerAngles;
        }

        // The beam's rest (with its mirroring yaw) tilted by the angle between the level line toward the
        // target's side and the line to the target. The yaw mirrors the tilt too, so a mirrored beam
        // takes the tilt with the opposite sign.
        protected override Vector3 AimAngles(Vector3 at)
        {
            Vector3 from = effect.transform.position;
            float toTarget = Mathf.Atan2(at.y - from.y, at.x - from.x) * kDegreesPerRadian;
            float level = Mathf.Atan2(0f, at.x - from.x) * kDegreesPerRadian;
            float tilt = Mathf.DeltaAngle(level, toTarget);
            bool mirrored = Mathf.Abs(Mathf.DeltaAngle(restAngles.y, 0f)) > 90f;
            return restAngles + new Vector3(0f, 0f, mirrored ? -tilt : tilt);
        }

        protected override Vector3 RestAngles() { return restAngles; }
        protected override float AimSeconds(float frameSeconds) { return frameSeconds; }
        protected override float RestSeconds(float frameSeconds) { return kRestFrames * frameSeconds; }
    }
}

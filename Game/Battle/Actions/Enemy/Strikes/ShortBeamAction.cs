using NorvoEngine;

namespace Battle
{
    // The colour boss's short beam: the strike of ChromaStrikeAction from the user's short-beam clip, its
    // beam standing just in front of the boss instead of at the target, its sound attackSoundDelay
    // seconds after frame 36, as the beam turns. Judged, never blocked; no window.
    public class ShortBeamAction : ChromaStrikeAction
    {
        public const string kShortBeamClip = "ShortBeam";
        public const string kShortBeamPrefab = "ShortBeam";
        static readonly Vector3 kBeamOffset = new Vector3(15f, 60f, 0f); // x times the user's facing x

        public float attackSoundDelay; // seconds from frame 36

        protected override string EffectPrefab() { return kShortBeamPrefab; }
        protected override bool SwingAtTurn() { return true; }
        protected override float SwingDelay() { return attackSoundDelay; }
        protected override string ShotClip() { return kShortBeamClip; }

        protected override void PlaceEffect()
        {
            float facingX = user.facingSource ? user.facingSource.facingVector.x : 1f;
            effect.transform.position = user.transform.position +
                                        new Vector3(facingX * kBeamOffset.x, kBeamOffset.y, kBeamOffset.z);
        }
    }
}

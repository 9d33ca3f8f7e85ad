using System.Collections;

namespace Battle
{
    // The curse with the orange drain (OrangeDrainEffect); its effect's clip always starts afresh.
    public class OrangeDrainCurseAction : DrainCurseAction
    {
        public const string kEffectCurseClip = "DrainCurse";

        public override IEnumerator Perform() { return Curse(typeof(OrangeDrainEffect), kEffectCurseClip, true); }
    }
}

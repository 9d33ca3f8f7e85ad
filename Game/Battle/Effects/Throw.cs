using NorvoEngine;

namespace Battle
{
    // The 0.2 s flight of the knock-away kinds, away from the way the host faces.
    public static class Throw
    {
        public static LerpworkTweener Start(BattleCharacter host, Vector3 home, TweenCallback landed)
        {
            float x = host.facingSource ? host.facingSource.facingVector.x : 1f;
            Vector3 target = home + new Vector3(x * EffectLook.kThrowDistanceX, EffectLook.kThrowHeight, 0f);
            return Lerpwork.To(host.transform, EffectLook.kThrowSeconds,
                               new LerpworkParams()
                                   .Prop(EffectLook.kPositionProperty, target)
                                   .Ease(EaseKind.Linear)
                                   .OnComplete(landed));
        }
    }
}

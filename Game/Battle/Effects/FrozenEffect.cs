using TimelineAnimation;

namespace Battle
{
    // The host loses its turns with its picture stopped, until any damage thaws it. Applied for n >= 2
    // turns it ends at the end of the host's (n-1)-th turn; for 1 turn at the next turn start.
    public class FrozenEffect : StatusEffect
    {
        public TintRequest tint;

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, EffectSupport.IconOr(iconName, EffectLook.kFrozenIcon));
            if (!host)
                return;
            host.combatFlags.impaired = true;
            SetPictureSpeed(0f);
            host.DamageTaken += Thaw;
            tint = host.PushTint(EffectLook.kFrozenFrom, EffectLook.kFrozenTo, EffectLook.kPulseSeconds);
            EffectSupport.PlaySound(EffectLook.kFreezeSound);
        }

        void Thaw(int amount, bool blocked) { Remove(); }

        protected override void OnTurnEnded()
        {
            if (remainingTurns == 1)
                Remove();
        }

        protected override void OnRemoved()
        {
            host.combatFlags.impaired = false;
            SetPictureSpeed(1f);
            host.DamageTaken -= Thaw;
            host.PopTintRequest(tint);
            tint = null;
        }

        void SetPictureSpeed(float speed)
        {
            CompClipEntry entry = host.animation ? host.animation.DefaultClip : null;
            if (entry != null && entry.animation)
                entry.animation.SetSpeed(speed);
        }
    }
}

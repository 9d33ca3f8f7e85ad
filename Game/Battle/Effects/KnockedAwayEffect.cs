using NorvoEngine;

namespace Battle
{
    // Throws the host off screen for the effect's turns, its other effects paused meanwhile; at the end it
    // lands beside its place and walks back. No icon. While it is away no blow can pick it.
    public class KnockedAwayEffect : StatusEffect
    {
        public LerpworkTweener flightTween;
        Vector3 home;
        bool hidTarget;

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, "");
            if (!host)
                return;
            host.combatFlags.active = false;
            host.combatFlags.effectsPaused = true;
            hidTarget = host.IsTargetable();
            host.SetTargetable(false);
            if (host.statusPanel)
                host.statusPanel.gameObject.SetActive(false);
            home = host.transform.position;
            flightTween = Throw.Start(host, home, Landed);
            ticksWhilePaused = true;
            EffectSupport.PlaySound(EffectLook.kThrowSound);
        }

        void Landed()
        {
            flightTween = null;
            if (!host)
                return;
            if (host.animation)
                host.animation.gameObject.SetActive(false);
            host.transform.position = home;
        }

        protected override void OnRemoved()
        {
            host.combatFlags.active = true;
            host.combatFlags.effectsPaused = false;
            if (hidTarget)
                host.SetTargetable(true);
            hidTarget = false;
            if (host.statusPanel)
                host.statusPanel.gameObject.SetActive(true);
            if (flightTween != null)
                flightTween.Kill();
            flightTween = null;
            bool facesRight = host.facingSource && host.facingSource.direction == Flow.Direction.Right;
            host.transform.position += new Vector3(facesRight ? -EffectLook.kReturnOffset : EffectLook.kReturnOffset, 0f, 0f);
            if (host.animation)
                host.animation.gameObject.SetActive(true);
            BattleController runner = BattleController.Instance;
            if (host.movement && runner)
                runner.StartCoroutine(host.movement.MoveTo(home));
        }
    }
}

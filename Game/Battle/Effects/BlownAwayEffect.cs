using NorvoEngine;
using World;

namespace Battle
{
    // Throws the host off screen and defeats it when it lands. No icon.
    public class BlownAwayEffect : StatusEffect
    {
        static readonly Vector3 kHitFacingRight = new Vector3(0f, 270f, 0f);
        static readonly Vector3 kHitFacingLeft = new Vector3(0f, 90f, 0f);

        public LerpworkTweener flightTween;
        Vector3 home;

        public override void Apply(int turns, string iconName)
        {
            base.Apply(turns, "");
            if (!host)
                return;
            host.combatFlags.active = false;
            TargetMarker marker = host.GetComponent<TargetMarker>();
            if (marker)
                marker.Hide();
            SpawnHitEffect();
            home = host.transform.position;
            flightTween = Throw.Start(host, home, Landed);
            EffectSupport.PlaySound(EffectLook.kThrowSound);
        }

        void SpawnHitEffect()
        {
            GameObject prefab = host.effectPrefabs != null ? host.effectPrefabs.hitEffect : null;
            ObjectPool pool = ObjectPool.GetInstance();
            if (!prefab || !pool)
                return;
            GameObject hit = pool.Spawn(prefab.name, false, host.GetCenter(), true);
            if (!hit)
                return;
            bool facesRight = host.facingSource && host.facingSource.direction == Flow.Direction.Right;
            hit.transform.localRotation = Quaternion.Euler(facesRight ? kHitFacingRight : kHitFacingLeft);
        }

        // The defeat ends this effect too.
        void Landed()
        {
            flightTween = null;
            if (!host)
                return;
            BattleCharacter thrown = host;
            if (thrown.animation)
                thrown.animation.gameObject.SetActive(false);
            thrown.transform.position = home;
            thrown.Defeat();
        }

        protected override void OnRemoved()
        {
            if (flightTween != null)
                flightTween.Kill();
            flightTween = null;
            host.combatFlags.active = true;
        }
    }
}

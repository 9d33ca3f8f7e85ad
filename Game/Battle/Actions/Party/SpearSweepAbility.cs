using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using World;
using TimelineAnimation;

namespace Battle
{
    // The spinning spear: with the user's own hit collider off, a wind-up clip, then a pooled spear
    // circles the user once and flies out. Every character of the other side it touches is struck once;
    // the fallen are defeated. Rotation, scale and the collider are put back afterwards.
    public class SpearSweepAbility : BattleAction
    {
        public const string kWindUpClip = "SpearWindUp";
        public const string kSpearPrefab = "SweepSpear";
        public const float kSpinSeconds = 0.6f;
        public const float kSpinRadius = 40f;
        public const float kOutSpeed = 800f; // units per second
        public const float kOutRange = 600f;
        static readonly Vector3 kPlacement = new Vector3(-1.5f, 16.25f, 0f);

        public float power = 2.75f;
        VessaSpear spear;

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation, "with clips"))
                yield break;
            Collider2D body = user.animation.GetComponent<Collider2D>();
            if (body)
                body.enabled = false;
            user.animation.SetRepeat(false);
            if (user.animation.HasClip(kWindUpClip))
            {
                user.animation.Play(kWindUpClip, false, true, false);
                CharacterAnimation windUp = user.animation.GetActiveAnimation();
                while (windUp && windUp.IsPlaying)
                    yield return null;
            }
            spear = SpawnPooled<VessaSpear>(kSpearPrefab);
            if (spear)
            {
                Vector3 centre = user.transform.position + kPlacement;
                spear.speed = 0f;
                spear.CharacterHit += OnSpearHit;
                spear.transform.position = centre + new Vector3(kSpinRadius, 0f, 0f);
                spear.gameObject.SetActive(true);
                spear.SetFlying(true);
                float angle = 0f;
                for (float spun = 0f; spun < kSpinSeconds; spun += Time.deltaTime)
                {
                    angle = 2f * 3.14159265f * spun / kSpinSeconds;
                    spear.transform.position = centre + new Vector3(Mathf.Cos(angle) * kSpinRadius,
                                                                    Mathf.Sin(angle) * kSpinRadius, 0f);
                    spear.transform.rotation = Quaternion.Euler(0f, 0f, angle * 57.29578f + 90f);
                    yield return null;
                }
                bool left = user.facingSource && user.facingSource.direction == Flow.Direction.Left;
                spear.angle = left ? 3.14159265f : 0f;
                spear.range = kOutRange;
                spear.speed = kOutSpeed;
                spear.lifetime = kOutRange / kOutSpeed;
                while (spear && spear.gameObject.activeSelf)
                    yield return null;
                PutSpearBack();
            }
            if (body)
                body.enabled = true;
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        void OnSpearHit(BattleCharacter struck)
        {
            if (!struck || struck.IsEnemy() == user.IsEnemy())
                return;
            Attack(user, struck, power, false, false);
            if (struck.stats && struck.stats.values.currentHP == 0)
                struck.Defeat();
        }

        void PutSpearBack()
        {
            if (!spear)
                return;
            spear.CharacterHit -= OnSpearHit;
            spear.transform.rotation = Quaternion.identity;
            spear.transform.localScale = Vector3.one;
            if (spear.gameObject.activeSelf)
                spear.gameObject.SetActive(false);
            ObjectPool.DespawnStatic(spear.gameObject, false);
            spear = null;
        }

        protected override void OnFinish() { PutSpearBack(); }
    }
}

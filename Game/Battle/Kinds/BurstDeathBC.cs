using System.Collections;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // An enemy whose defeat is a burst: its drawing vanishes at once, a pooled burst plays in its place
    // and the enemy is removed in the same frame, without a defeat clip, fade or sound.
    public class BurstDeathBC : BattleCharacter
    {
        public const string kBurstPrefab = "DeathBurst";

        protected override IEnumerator DefeatSequence()
        {
            if (animation)
                animation.gameObject.SetActive(false);
            ObjectPool pool = ObjectPool.GetInstance();
            DeathBurstEffect burst = pool ? pool.SpawnAs<DeathBurstEffect>(kBurstPrefab, false) : null;
            if (burst)
            {
                burst.SetTarget(this);
                burst.transform.position = transform.position;
                burst.gameObject.SetActive(true);
            }
            else
                Debug.LogError("BurstDeathBC " + name + ": the pool holds no " + kBurstPrefab);
            StopSequence(true);
            yield break;
        }
    }
}

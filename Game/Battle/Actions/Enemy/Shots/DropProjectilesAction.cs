using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // The juggler lets everything it holds burst: the recall of StanceRecallAction, with a burst effect at
    // each held projectile in place of the one effect at the user. Holding nothing, it only plays its
    // clips (and still goes back to stance 0).
    public class DropProjectilesAction : StanceRecallAction
    {
        public const string kBurstPrefab = "ProjectileBurst";

        protected override void SpawnEffects(List<GameObject> created)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool || !pool.HasPrefab(kBurstPrefab))
                return;
            foreach (GameObject held in created)
                if (held)
                    pool.Spawn(kBurstPrefab, true, held.transform.position, true);
        }
    }
}

using System.Collections;
using NorvoEngine;
using World;

namespace Battle
{
    // Calls an ally into the battle at the party's side; nothing in the world.
    public class SummonItemAction : ItemAction
    {
        const float kArriveSeconds = 1.383f;

        public string allyPrefab = "SummonedAlly";
        public Vector3 spawnOffset;
        public int allyLevel = 1000;

        public override IEnumerator Perform() { return Run(controller ? Summon() : null); }

        IEnumerator Summon()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(allyPrefab, false, Vector3.zero, false) : null;
            BattleCharacter ally = spawned ? spawned.GetComponent<BattleCharacter>() : null;
            if (!ally)
            {
                Debug.LogError("SummonItemAction " + name + ": the pool has no ally " + allyPrefab);
                yield break;
            }
            float facing = user && user.animation && user.animation.facingFlipped ? -1f : 1f;
            Vector3 home = (user ? user.transform.position : Vector3.zero) + spawnOffset;
            Vector3 start = home + new Vector3(20f * facing, 32f, 0f);
            spawned.transform.position = start;
            spawned.SetActive(true);
            CharacterLevel level = spawned.GetComponent<CharacterLevel>();
            ExplorationManager manager = ExplorationManager.Instance;
            if (level && manager && manager.party.Count > 0 && manager.party[0] && manager.party[0].characterLevel)
                level.SetLevel(manager.party[0].characterLevel.progress.level, true);
            for (float t = 0f; t < kArriveSeconds; t += Time.deltaTime)
            {
                spawned.transform.position = Vector3.Lerp(start, home, t / kArriveSeconds);
                yield return null;
            }
            spawned.transform.position = home;
            controller.AddAlly(ally);
        }
    }
}

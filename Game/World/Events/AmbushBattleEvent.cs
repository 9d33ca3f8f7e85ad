using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // A battle that happens by chance on an arrival: the group appears hidden on the side behind the
    // party and fades in through the scripted intro; the ambushers open every round. Each arrival rolls
    // afresh from the authored layout and spawn points, so neither an earlier roll nor an earlier
    // mirroring carries over.
    public class AmbushBattleEvent : BattleEvent
    {
        public bool notOnFirstVisit;
        public float chance = 0.2f; // probability of the ambush on one arrival
        public bool happened;

        int authoredLayout;
        readonly List<Vector3> authoredPositions = new List<Vector3>();
        readonly List<Direction> authoredDirections = new List<Direction>();
        bool authoredKept;

        public override void Prepare()
        {
            ReturnGroup();
            RestoreAuthored();
            happened = false;
            if (encounter == null)
                return;
            if (notOnFirstVisit && room && room.GetClearCount() == 0)
                return;
            float roll = NorvoEngine.Random.value;
            if (float.IsNaN(roll) || float.IsNaN(chance) || chance < roll)
                return;
            happened = true;
            float sign;
            Direction overrideDirection;
            Mirror(PartyFacing(), encounter, out sign, out overrideDirection);
            foreach (EnemySpawnPoint point in encounter.spawnPoints)
            {
                BattleCharacter enemy = SpawnEnemy(point, false);
                if (!enemy)
                    continue;
                Vector3 local = point.transform.localPosition;
                point.transform.localPosition = new Vector3(local.x * sign, local.y, local.z);
                if (overrideDirection != Direction.None)
                    point.direction = overrideDirection;
                ApplySpawnPoint(enemy, point);
                enemy.transform.localPosition = point.transform.localPosition;
                SetFacing(enemy, point.direction);
                enemy.gameObject.SetActive(false);
                AddToGroup(enemy);
            }
        }

        // The group goes behind the party: a party facing side 2 with the group on side 2 gets it on 4,
        // and the other way round; the enemies then face the way the party faces.
        public static void Mirror(Direction partyFacing, BattleSetup setup, out float sign, out Direction overrideDirection)
        {
            sign = 1f;
            overrideDirection = Direction.None;
            if (partyFacing == Direction.Right && setup.layout == BattleSetup.kLayoutLeft)
            {
                setup.layout = BattleSetup.kLayoutMirrored;
                sign = -1f;
                overrideDirection = Direction.Right;
            }
            else if (partyFacing == Direction.Left && setup.layout == BattleSetup.kLayoutMirrored)
            {
                setup.layout = BattleSetup.kLayoutLeft;
                sign = -1f;
                overrideDirection = Direction.Left;
            }
        }

        public override IEnumerator Run()
        {
            if (!happened)
                yield break;
            BattleController battle = BattleController.GetInstance();
            if (!battle)
            {
                Debug.LogError("AmbushBattleEvent " + name + ": no battle controller in the scene");
                yield break;
            }
            var overrides = new Dictionary<BattleState, IBattleState> {{BattleState.Intro, new ScriptedIntroState()}};
            IEnumerator fight = StartFight(battle, overrides, true);
            while (fight.MoveNext())
                yield return fight.Current;
        }

        public override void Complete()
        {
            if (happened)
                base.Complete();
        }

        Direction PartyFacing()
        {
            RoomWaypoint standing = controller ? controller.currentEntry : null;
            return standing ? standing.facing : Direction.None;
        }

        void RestoreAuthored()
        {
            if (encounter == null)
                return;
            if (!authoredKept)
            {
                authoredKept = true;
                authoredLayout = encounter.layout;
                foreach (EnemySpawnPoint point in encounter.spawnPoints)
                {
                    authoredPositions.Add(point ? point.transform.localPosition : Vector3.zero);
                    authoredDirections.Add(point ? point.direction : Direction.None);
                }
                return;
            }
            encounter.layout = authoredLayout;
            for (int i = 0; i < encounter.spawnPoints.Count && i < authoredPositions.Count; i++)
            {
                EnemySpawnPoint point = encounter.spawnPoints[i];
                if (!point)
                    continue;
                point.transform.localPosition = authoredPositions[i];
                point.direction = authoredDirections[i];
            }
        }
    }
}

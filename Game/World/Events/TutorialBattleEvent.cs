using System.Collections;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;

namespace World
{
    // The first battle of the game, told in five turns with story scenes between them. Each entry into an
    // action run or an enemy turn installs the next turn's phases; the last map stays to the end. Critical
    // hits are off until the battle has been won once.
    public class TutorialBattleEvent : BattleEvent
    {
        public const string kTutorialKey = "TutorialBattleWon";
        public const string kActionNameA = "Attack";
        public const string kActionNameB = "Swap";
        public const string kActionNameC = "Heal";
        static TutorialBattleEvent instance;

        public List<Conversation> scenes = new List<Conversation>();
        public IAction actionA;
        public IAction actionB;
        public IAction enemyMove;
        public GameObject hiddenObjectA;
        public GameObject hiddenObjectB;
        public readonly List<Dictionary<BattleState, IBattleState>> turnTables =
            new List<Dictionary<BattleState, IBattleState>>();
        public int sceneIndex;
        public int tableIndex;

        public static TutorialBattleEvent Instance { get { return instance; } }
        public static TutorialBattleEvent GetInstance() { return instance; }

        protected override void Awake()
        {
            base.Awake();
            instance = this;
            BuildTables();
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        // The phases take the actions as they are at start-up; an event set up later builds again.
        public void BuildTables()
        {
            turnTables.Clear();
            turnTables.Add(new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new GuidedActionState(Character.Hero, kActionNameA, actionA)},
                {BattleState.TargetSelect, new HintedTargetState()},
                {BattleState.EnemyTurn, new TutorialEnemyTurnState(enemyMove)},
                {BattleState.Victory, new TutorialVictoryState()},
            });
            turnTables.Add(new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new SceneGuidedSubstituteState(Character.Warden, kActionNameB, actionB)},
                {BattleState.TargetSelect, new TargetSelectState()},
            });
            turnTables.Add(new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new EndTurnLessonState()},
            });
            turnTables.Add(new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new SceneGuidedActionState(Character.None, kActionNameC)},
                {BattleState.TargetSelect, new GuidedTargetState(Character.Sage)},
            });
            turnTables.Add(new Dictionary<BattleState, IBattleState> {
                {BattleState.PlayerCommand, new TutorialSceneCommandState()},
                {BattleState.TargetSelect, new TargetSelectState()},
                {BattleState.EnemyTurn, new EnemyTurnState()},
            });
            tableIndex = 0;
        }

        // A retried battle starts again from its first turn.
        public override void Prepare()
        {
            base.Prepare();
            sceneIndex = 0;
            tableIndex = 0;
            if (hiddenObjectA)
                hiddenObjectA.SetActive(false);
            if (hiddenObjectB)
                hiddenObjectB.SetActive(false);
        }

        public Conversation NextScene()
        {
            if (sceneIndex >= scenes.Count)
            {
                Debug.LogWarning("TutorialBattleEvent " + name + ": no scene " + sceneIndex);
                return null;
            }
            return scenes[sceneIndex++];
        }

        public override IEnumerator Run()
        {
            BattleController battle = BattleController.GetInstance();
            if (!battle)
            {
                Debug.LogError("TutorialBattleEvent " + name + ": no battle controller in the scene");
                yield break;
            }
            Conversation opening = NextScene();
            if (opening != null)
                yield return StartCoroutine(ConversationPlayer.Play(opening));
            Dictionary<BattleState, IBattleState> first = tableIndex < turnTables.Count ? turnTables[tableIndex] : null;
            ++tableIndex;
            battle.StateEntered += OnStateEntered;
            if (SaveUtility.GetInt(kTutorialKey, 0) == 0)
                DamageCalculator.criticalsEnabled = false;
            IEnumerator fight = StartFight(battle, first, false);
            while (fight.MoveNext())
                yield return fight.Current;
            battle.StateEntered -= OnStateEntered;
            DamageCalculator.criticalsEnabled = true;
            if (hiddenObjectA)
                hiddenObjectA.SetActive(true);
            if (hiddenObjectB)
                hiddenObjectB.SetActive(true);
        }

        public void OnStateEntered(BattleState state)
        {
            if (state != BattleState.ActionRun && state != BattleState.EnemyTurn)
                return;
            BattleController battle = BattleController.GetInstance();
            if (tableIndex < turnTables.Count && battle)
            {
                battle.SetPhases(turnTables[tableIndex]);
                ++tableIndex;
                return;
            }
            if (battle)
                battle.StateEntered -= OnStateEntered;
        }

        // The key is written without saving: the victory's own save follows.
        public override void Complete()
        {
            BattleController battle = BattleController.GetInstance();
            if (!battle || battle.Result != BattleResult.Victory)
                return;
            if (SaveUtility.GetInt(kTutorialKey, 0) == 0)
                SaveUtility.SetInt(kTutorialKey, 1, false);
            base.Complete();
        }
    }
}

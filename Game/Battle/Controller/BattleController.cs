using System;
using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The spine of every battle: the party and the enemies of the fight, the phase table the battle
    // moves through (one IBattleState per BattleState number), the party's shared points, the round flags
    // and the per-character counters of the reward split. The world calls StartBattle, then runs
    // RunBattle on this behaviour and waits for it. The controller has no per-frame work: the phases and
    // the coroutines it starts drive the battle, and every combatant runs its sequences on it
    // (BattleController.Instance). Main thread only. Flow, combatants, points and clean-up live in the
    // BattleController.*.cs files beside this one.
    //
    //     controller.StartBattle(explorer.party, encounter, explorer, null, false);
    //     yield return controller.StartCoroutine(controller.RunBattle());
    public partial class BattleController : MonoBehaviour
    {
        static BattleController instance;

        readonly Dictionary<BattleState, IBattleState> defaultPhases = new Dictionary<BattleState, IBattleState>();
        IBattleState currentPhase;
        BattleHud hud;
        List<PlayerCharacter> party = new List<PlayerCharacter>();
        List<BattleCharacter> partyCombatants = new List<BattleCharacter>();
        List<BattleCharacter> summonedAllies = new List<BattleCharacter>();
        List<BattleCharacter> startingEnemies = new List<BattleCharacter>();
        List<BattleCharacter> enemies = new List<BattleCharacter>();
        BattleSetup encounter;
        ExplorationManager explorer;
        LevelLayout combatantRegistry;
        VictoryCondition victoryCondition;
        readonly Dictionary<Character, int> actionCounts = new Dictionary<Character, int>();
        readonly Dictionary<Character, int> pointCostTotals = new Dictionary<Character, int>();
        readonly Dictionary<Character, int> knockOutCounts = new Dictionary<Character, int>();
        readonly Dictionary<IAction, int> actionUses = new Dictionary<IAction, int>();
        readonly Dictionary<BattleState, IBattleState> activePhases = new Dictionary<BattleState, IBattleState>();

        public event Action<BattleState> StateEntered;
        public event Action<BattleState> StateExited;
#pragma warning disable 67 // nothing raises it; it can be subscribed
        public event Action AuxiliaryEvent;
#pragma warning restore 67
        public event Action PartyTurnStarted;
        public event Action EnemyTurnStarted;
        public event Action SidesSwitched;
        public event Action PartyTurnEnded;
        public event Action EnemyTurnEnded;
        public event Action<int> PartyPointsChanged;
        public event Action BattleBegun;
        public event Action BattleStarted;
        public event Action BattleFinished;
        public event Action<BattleResult> BattleEnded;

        public int PartyPointsPerRound = 5;
        public int MaxPartyPoints = 9;
        public float unusedFactor = 1.0f; // read by no battle step
        public float TurnStartDelay = 1.0f; // seconds the enemy turn waits before the enemies act
        public float EnemyDefeatInterval = 0.7f; // seconds between two enemy knock-outs
        public float RewardFactor = 0.75f; // share of the reward split evenly
        public AudioClip menuOpenSound; // played when a party member's command menu opens

        BattleState currentState;
        BattleResult result;
        int savedMenuMode;
        bool itemUsedThisRound;
        bool enemiesFirst;
        int partyPoints;
        int battleReward;
        int abilityCostModifier;
        bool endRequested;
        bool battleOver;
        bool inBattle;
        bool enemiesHadTurn;
        bool partyHadTurn;

        public BattleController()
        {
            defaultPhases[BattleState.None] = null;
            defaultPhases[BattleState.Intro] = new IntroState();
            defaultPhases[BattleState.RoundStart] = new RoundStartState();
            defaultPhases[BattleState.PlayerCommand] = new PlayerCommandState();
            defaultPhases[BattleState.TargetSelect] = new TargetSelectState();
            defaultPhases[BattleState.ActionRun] = new ActionRunState();
            defaultPhases[BattleState.EnemyTurn] = new EnemyTurnState();
            defaultPhases[BattleState.TurnSwitch] = new TurnSwitchState();
            defaultPhases[BattleState.RoundEnd] = new RoundEndState();
            defaultPhases[BattleState.Victory] = new VictoryState();
            defaultPhases[BattleState.Defeat] = new DefeatState();
            defaultPhases[BattleState.Escape] = new EscapeState();
        }

        // Set when a controller wakes; nothing clears it, a destroyed one compares equal to null.
        public static BattleController Instance { get { return instance; } }
        public static BattleController GetInstance() { return instance; }

        public bool InBattle { get { return inBattle; } }
        public BattleSetup Encounter { get { return encounter; } }
        public ExplorationManager Explorer { get { return explorer; } }
        public BattleResult Result { get { return result; } }
        public List<PlayerCharacter> Party { get { return party; } }
        public List<BattleCharacter> PartyCombatants { get { return partyCombatants; } }
        public List<BattleCharacter> StartingEnemies { get { return startingEnemies; } }
        public List<BattleCharacter> Enemies { get { return enemies; } }
        public LevelLayout CombatantRegistry { get { return combatantRegistry; } }
        public int BattleReward { get { return battleReward; } }
        public int PartyPoints { get { return partyPoints; } }
        public int AbilityCostModifier { get { return abilityCostModifier; } }
        public bool EnemiesFirst { get { return enemiesFirst; } }
        public Dictionary<Character, int> ActionCounts { get { return actionCounts; } }
        public Dictionary<Character, int> PointCostTotals { get { return pointCostTotals; } }
        public Dictionary<Character, int> KnockOutCounts { get { return knockOutCounts; } }
        public Dictionary<IAction, int> ActionUses { get { return actionUses; } }
        public bool BattleOver { get { return battleOver; } }
        public BattleState CurrentState { get { return currentState; } }
        public BattleHud Hud { get { return hud; } }
        public VictoryCondition Condition { get { return victoryCondition; } }

        public bool ItemUsedThisRound
        {
            get { return itemUsedThisRound; }
            set
            {
                if (value != itemUsedThisRound)
                    itemUsedThisRound = value;
            }
        }

        public bool EnemiesHadTurn
        {
            get { return enemiesHadTurn; }
            set { enemiesHadTurn = value; }
        }

        public bool PartyHadTurn
        {
            get { return partyHadTurn; }
            set { partyHadTurn = value; }
        }

        public IBattleState GetDefaultPhase(BattleState state)
        {
            IBattleState phase;
            return defaultPhases.TryGetValue(state, out phase) ? phase : null;
        }

        void Awake() { instance = this; }

        void Start()
        {
            HudRoot root = HudRoot.Instance;
            if (root && !hud)
                hud = root.battleHud;
        }

        // The battle HUD, when the scene's HUD root did not hand one over.
        public void SetHud(BattleHud battleHud) { hud = battleHud; }

        // A null setup counts as one read without values: no enemies, no condition, no scene.
        public void StartBattle(List<PlayerCharacter> party, BattleSetup setup, ExplorationManager explorer,
                                Dictionary<BattleState, IBattleState> overrides, bool enemiesFirst)
        {
            encounter = setup ?? new BattleSetup();
            SetUpBattle(party, encounter.enemies, explorer, overrides, enemiesFirst);
            victoryCondition = null;
            if (!encounter.victoryConditionPrefab)
                return;
            GameObject copy = Instantiate(encounter.victoryConditionPrefab) as GameObject;
            victoryCondition = copy ? copy.GetComponent<VictoryCondition>() : null;
            if (victoryCondition)
            {
                victoryCondition.Setup(this);
                return;
            }
            Debug.LogError("BattleController: the victory condition prefab " + encounter.victoryConditionPrefab.name +
                           " has no VictoryCondition");
            if (copy)
                Destroy(copy);
        }

        void SetUpBattle(List<PlayerCharacter> party, List<BattleCharacter> enemyList, ExplorationManager explorer,
                         Dictionary<BattleState, IBattleState> overrides, bool enemiesFirst)
        {
            this.party = party ?? new List<PlayerCharacter>();
            enemies = enemyList ?? new List<BattleCharacter>();
            this.explorer = explorer;
            combatantRegistry = explorer ? explorer.GetLayout() : null;
            this.enemiesFirst = enemiesFirst;
            battleOver = false;
            coinsSettled = false;
            startingEnemies = new List<BattleCharacter>(enemies);
            actionCounts.Clear();
            pointCostTotals.Clear();
            knockOutCounts.Clear();
            actionUses.Clear();
            // Actions of an earlier battle that never finished must not hold this one up.
            BattleAction.running.Clear();
            savedMenuMode = BattleMenuTrigger.menuMode;
            BattleMenuTrigger.menuMode = BattleMenuTrigger.kBattleMode;
            partyCombatants = new List<BattleCharacter>();
            for (int i = 0; i < this.party.Count; ++i)
            {
                PlayerCharacter member = this.party[i];
                BattleCharacter combatant = member ? member.GetCombatant() : null;
                if (!combatant)
                {
                    Debug.LogError("BattleController: party member " + i + " has no combatant");
                    continue;
                }
                partyCombatants.Add(combatant);
                Character key = member.GetCharacter();
                // The leader (index 0) is not targetable and is never knocked out by the battle.
                if (i >= 1)
                {
                    combatant.SetTargetable(true);
                    combatant.Defeated -= OnPartyMemberDefeated;
                    combatant.Defeated += OnPartyMemberDefeated;
                    knockOutCounts[key] = 0;
                }
                actionCounts[key] = 0;
                pointCostTotals[key] = 0;
            }
            summonedAllies = new List<BattleCharacter>();
            activePhases.Clear();
            foreach (KeyValuePair<BattleState, IBattleState> entry in defaultPhases)
            {
                IBattleState replacement;
                activePhases[entry.Key] = overrides != null && overrides.TryGetValue(entry.Key, out replacement)
                                              ? replacement
                                              : entry.Value;
            }
            battleReward = 0;
            partyPoints = 0;
            SetAbilityCostModifier(0);
            PointCounter counter = hud ? hud.pointCounter : null;
            if (counter)
            {
                counter.SetMaxPoints(MaxPartyPoints);
                counter.SetPoints(partyPoints);
            }
            currentState = BattleState.None;
            currentPhase = activePhases[BattleState.None];
        }

        public IEnumerator RunBattle()
        {
            inBattle = true;
            RoomArrivalTrigger.WorldBusy = true;
            SetState(BattleState.Intro, new object[0]);
            Raise(BattleStarted);
            while (inBattle)
                yield return null;
            RoomArrivalTrigger.WorldBusy = false;
            BattleMenuTrigger.menuMode = savedMenuMode;
        }

        // A battle cut off by a scene change leaves the world idle for the next level.
        // Its coins are given back as well: the battle will be fought again.
        void OnDestroy()
        {
            if (inBattle)
                RoomArrivalTrigger.WorldBusy = false;
            if (inBattle && !coinsSettled)
                ReturnHeldCoins(false);
        }

        public void RequestEnd() { endRequested = true; }

        // The leader (index 0) has no defeat handler and is never knocked out, so defeat is judged by the
        // members from index 1; a party of only its leader is judged by the leader. A member thrown off the
        // field for a few turns (knocked away) comes back, so it still stands; a knock-out counts. An empty
        // party counts as defeated.
        public bool IsPartyDefeated()
        {
            if (party.Count == 1)
            {
                BattleCharacter alone = party[0] ? party[0].GetCombatant() : null;
                return !alone || !alone.combatFlags.active;
            }
            for (int i = 1; i < party.Count; ++i)
            {
                BattleCharacter combatant = party[i] ? party[i].GetCombatant() : null;
                if (combatant && !combatant.combatFlags.knockedOut &&
                    (combatant.combatFlags.active || combatant.HasStatusEffect(typeof(KnockedAwayEffect))))
                    return false;
            }
            return true;
        }

        public void RaisePartyTurnStarted() { Raise(PartyTurnStarted); }
        public void RaiseEnemyTurnStarted() { Raise(EnemyTurnStarted); }
        public void RaisePartyTurnEnded() { Raise(PartyTurnEnded); }
        public void RaiseEnemyTurnEnded() { Raise(EnemyTurnEnded); }
        public void RaiseSidesSwitched() { Raise(SidesSwitched); }
        public void RaiseBattleBegun() { Raise(BattleBegun); }
        public void RaiseBattleFinished() { Raise(BattleFinished); }

        static void Raise(Action handlers)
        {
            if (handlers != null)
                handlers();
        }
    }
}

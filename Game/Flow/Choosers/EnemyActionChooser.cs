using System.Collections.Generic;
using Battle;
using NorvoEngine;

namespace Flow
{
    // Beside an enemy's BattleCharacter: picks, for each action of the enemy's turn, one of its actions and
    // the targets. This base rule takes a random action; the subclasses add one rule per enemy kind. Target
    // choice and validation are shared. Every call returns a fresh choice and a fresh target list; random
    // numbers come from the engine's shared generator. Main thread only.
    public class EnemyActionChooser : MonoBehaviour
    {
        // Target kinds of an action (IAction.TargetGroup).
        public const int kTargetSelf = 0;
        public const int kTargetOtherAlly = 1;
        public const int kTargetOwnSide = 2;
        public const int kTargetOpponent = 3;
        // IAction.TargetSide of an action that hits every target at once.
        public const int kHitsAll = 1;
        // Reach-mask bits (IAction.TargetFilter) that let an action reach a character in special state 1,
        // 2 or 3 (its combat flags modeA, modeB and guarded).
        public const int kReachesState1 = 4;
        public const int kReachesState2 = 2;
        public const int kReachesState3 = 8;

        public BattleCharacter character;

        readonly List<BattleCharacter> chosenTargets = new List<BattleCharacter>();
        EnemyActionChoice choice;

        public virtual void OnChooserReset() { }

        // candidates: the player side as the battle controller keeps it; actionNumber counts from 1.
        public virtual EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            return ChooseRandomAction(candidates);
        }

        protected virtual void Awake()
        {
            if (!character)
                character = GetComponent<BattleCharacter>();
        }

        // The default rule, also the fallback of a chooser whose enemy is of another kind.
        protected EnemyActionChoice ChooseRandomAction(List<BattleCharacter> candidates)
        {
            if (!character || character.abilities.Count == 0)
                return new EnemyActionChoice(null, null);
            IAction action = character.abilities[Random.Range(0, character.abilities.Count)];
            return Chosen(action, GetTargets(action, candidates));
        }

        // The chooser's one choice, holding the action and targets given.
        protected EnemyActionChoice Chosen(IAction action, List<BattleCharacter> targets)
        {
            if (choice == null)
                choice = new EnemyActionChoice(action, targets);
            else
                choice.Hold(action, targets);
            return choice;
        }

        public List<BattleCharacter> GetTargets(IAction action, List<BattleCharacter> candidates)
        {
            List<BattleCharacter> targets = chosenTargets;
            targets.Clear();
            if (action == null || !character)
                return targets;
            int kind = action.TargetGroup;
            if (action.TargetSide == kHitsAll)
            {
                List<BattleCharacter> pool = kind == kTargetOpponent ? candidates : OwnSide(true);
                if (pool != null)
                    foreach (BattleCharacter member in pool)
                        if (member && IsValidTarget(member, action))
                            targets.Add(member);
                return targets;
            }
            BattleCharacter picked = null;
            switch (kind)
            {
            case kTargetSelf:
                picked = character;
                break;
            case kTargetOtherAlly:
                List<BattleCharacter> others = OwnSide(false);
                if (others.Count > 1)
                    picked = PickRandomTarget(others, action);
                break;
            case kTargetOwnSide:
                picked = PickRandomTarget(OwnSide(true), action);
                break;
            default:
                picked = PickFocusedOpponent(action);
                if (!picked)
                    picked = PickRandomTarget(candidates, action);
                break;
            }
            if (picked)
                targets.Add(picked);
            return targets;
        }

        // The opponent that hurt the enemy most, with the battle settings' focus chance.
        BattleCharacter PickFocusedOpponent(IAction action)
        {
            AttackerLedger ledger = character.GetComponent<AttackerLedger>();
            BattleSettings settings = BattleSettings.Instance;
            if (!ledger || !settings || Random.value > settings.focusChance)
                return null;
            BattleCharacter top = ledger.GetTopAttacker();
            return top && IsValidTarget(top, action) ? top : null;
        }

        public BattleCharacter PickRandomTarget(List<BattleCharacter> list, IAction action)
        {
            if (list == null || list.Count == 0)
                return null;
            List<BattleCharacter> left = s_Left;
            left.Clear();
            left.AddRange(list);
            BattleCharacter picked = null;
            while (left.Count > 0 && !picked)
            {
                int index = Random.Range(0, left.Count);
                BattleCharacter member = left[index];
                if (member && IsValidTarget(member, action))
                    picked = member;
                else
                    left.RemoveAt(index);
            }
            left.Clear();
            return picked;
        }

        // The candidates not drawn yet, one list for every draw (a draw calls out to nothing that draws
        // again): the enemies choose a target on every move. Emptied after each draw. Main thread only.
        static readonly List<BattleCharacter> s_Left = new List<BattleCharacter>();

        public bool IsValidTarget(BattleCharacter target, IAction action)
        {
            if (!target || !target.IsTargetable())
                return false;
            int reach = action != null ? action.TargetFilter : 0;
            CombatFlags flags = target.combatFlags;
            if (flags.modeA && (reach & kReachesState1) == 0)
                return false;
            if (flags.modeB && (reach & kReachesState2) == 0)
                return false;
            if (flags.guarded && (reach & kReachesState3) == 0)
                return false;
            return true;
        }

        // The living members of the enemy's own side; without a battle controller only the enemy itself.
        protected List<BattleCharacter> OwnSide(bool includeSelf)
        {
            BattleController controller = BattleController.Instance;
            if (controller)
                return controller.GetSide(character, includeSelf);
            var side = new List<BattleCharacter>();
            if (includeSelf && character)
                side.Add(character);
            return side;
        }

        // A chance p: a uniform number in 0..1 at most p.
        protected static bool Chance(float p) { return Random.value <= p; }

        protected EnemyActionChoice Targeted(string actionName, List<BattleCharacter> candidates)
        {
            IAction action = character ? character.FindAbility(actionName) : null;
            return Chosen(action, action != null ? GetTargets(action, candidates) : null);
        }

        protected EnemyActionChoice Untargeted(string actionName)
        {
            return new EnemyActionChoice(character ? character.FindAbility(actionName) : null, null);
        }

        protected EnemyActionChoice On(string actionName, BattleCharacter target)
        {
            return new EnemyActionChoice(character ? character.FindAbility(actionName) : null,
                                         new List<BattleCharacter> {target});
        }

        protected static EnemyActionChoice Nothing() { return new EnemyActionChoice(null, null); }

        // The enemy seen as the kind a subclass needs; none when it is of another kind.
        protected T KindOf<T>() where T : BattleCharacter { return character as T; }

        // A chooser put on an enemy of another kind has no state to read: it says so and picks at random.
        protected EnemyActionChoice ChooseForOtherKind(List<BattleCharacter> candidates)
        {
            Debug.LogError(GetType().Name + " on " + (character ? character.name : "no character") +
                           ": the enemy is not of the kind this chooser reads; it picks a random action");
            return ChooseRandomAction(candidates);
        }

        // The healer rule: the living ally (else the enemy itself) with the lowest health fraction below 1
        // gets the heal when that fraction is at most threshold; null when nobody needs it.
        protected EnemyActionChoice ChooseHeal(float threshold, string healName)
        {
            List<BattleCharacter> allies = OwnSide(false);
            if (allies.Count == 0)
                return Fraction(character) <= threshold ? On(healName, character) : null;
            BattleCharacter weakest = null;
            float lowest = 1f;
            foreach (BattleCharacter ally in allies)
            {
                float fraction = Fraction(ally);
                if (fraction < lowest)
                {
                    lowest = fraction;
                    weakest = ally;
                }
            }
            return weakest && lowest <= threshold ? On(healName, weakest) : null;
        }

        static float Fraction(BattleCharacter member)
        {
            return member && member.stats ? member.stats.GetHealthFraction() : 1f;
        }
    }
}

using System;
using System.Collections.Generic;
using Battle;

namespace Flow
{
    // The final enemy: its first action of a turn follows its phase (1 to 6); its second action, outside
    // phase 6, is always the follow-up. Phase 6 picks any of its actions but the follow-up and the quake.
    public class PhaseBossChooser : EnemyActionChooser
    {
        const float kCallGuardsChance = 0.5f;
        static Predicate<Ability> phase6Filter;
        PhaseBossBC kind;

        protected override void Awake()
        {
            base.Awake();
            kind = KindOf<PhaseBossBC>();
        }

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (!kind)
                return ChooseForOtherKind(candidates);
            int phase = kind.phase;
            if (actionNumber == 2 && phase != 6)
                return Untargeted(EnemyActionNames.kBossFollowUp);
            if (actionNumber != 1)
                return Nothing();
            switch (phase)
            {
            case 1:
                if (kind.secondMembers.Count < kind.firstMembers.Count && Chance(kCallGuardsChance))
                    return Untargeted(EnemyActionNames.kBossCallGuards);
                return Targeted(EnemyActionNames.kBossStrike, candidates);
            case 2: return Targeted(EnemyActionNames.kBossQuake, candidates);
            case 3: return Targeted(EnemyActionNames.kBossBeam, candidates);
            case 4: return Targeted(EnemyActionNames.kBossSweep, candidates);
            case 5: return Targeted(EnemyActionNames.kBossStorm, candidates);
            case 6: return ChooseFreeAction(candidates);
            default: return Nothing();
            }
        }

        EnemyActionChoice ChooseFreeAction(List<BattleCharacter> candidates)
        {
            if (phase6Filter == null)
                phase6Filter = IsFreeAction;
            List<Ability> free = character.abilities.FindAll(phase6Filter);
            if (free.Count == 0)
                return Nothing();
            Ability action = free[NorvoEngine.Random.Range(0, free.Count)];
            return Chosen(action, GetTargets(action, candidates));
        }

        static bool IsFreeAction(Ability action)
        {
            return action && action.title != EnemyActionNames.kBossFollowUp &&
                   action.title != EnemyActionNames.kBossQuake;
        }
    }
}

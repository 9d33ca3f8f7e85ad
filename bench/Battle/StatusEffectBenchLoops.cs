// The characters of the status-effect benchmark: one holding eighteen permanent kinds, one holding one,
// both woken as prefabs are, under one battle controller. A cycle adds a further kind for three turns and
// removes it again; the removed component is destroyed at the frame's end, so the caller runs a frame
// between loops.
using System;
using Battle;
using NorvoEngine;

namespace NorvoBench
{
    public class HeldKind01 : StatusEffect
    {
    }

    public class HeldKind02 : StatusEffect
    {
    }

    public class HeldKind03 : StatusEffect
    {
    }

    public class HeldKind04 : StatusEffect
    {
    }

    public class HeldKind05 : StatusEffect
    {
    }

    public class HeldKind06 : StatusEffect
    {
    }

    public class HeldKind07 : StatusEffect
    {
    }

    public class HeldKind08 : StatusEffect
    {
    }

    public class HeldKind09 : StatusEffect
    {
    }

    public class HeldKind10 : StatusEffect
    {
    }

    public class HeldKind11 : StatusEffect
    {
    }

    public class HeldKind12 : StatusEffect
    {
    }

    public class HeldKind13 : StatusEffect
    {
    }

    public class HeldKind14 : StatusEffect
    {
    }

    public class HeldKind15 : StatusEffect
    {
    }

    public class HeldKind16 : StatusEffect
    {
    }

    public class HeldKind17 : StatusEffect
    {
    }

    public class HeldKind18 : StatusEffect
    {
    }

    public class MeasuredKind : StatusEffect
    {
    }

    // The engine's share of a cycle: a component added to the same object and destroyed.
    public class PlainComponent : MonoBehaviour
    {
    }

    public static class StatusEffectBenchLoops
    {
        static BattleCharacter s_Crowded;
        static BattleCharacter s_Lean;
        static StatusEffect s_Added;

        // The number of kinds each holds, crowded x 100 + lean.
        public static int Prepare()
        {
            new GameObject("Battle").AddComponent<BattleController>();
            s_Crowded = MakeCharacter("Crowded");
            s_Lean = MakeCharacter("Lean");
            for (int i = 1; i <= 18; ++i)
                s_Crowded.AddStatusEffect(Type.GetType("NorvoBench.HeldKind" + i.ToString("00")), -1, "");
            s_Lean.AddStatusEffect(typeof(HeldKind01), -1, "");
            return s_Crowded.GetStatusEffectClassCount() * 100 + s_Lean.GetStatusEffectClassCount();
        }

        static BattleCharacter MakeCharacter(string name)
        {
            var root = new GameObject(name);
            root.SetActive(false);
            var body = new GameObject(name + " Body");
            body.transform.SetParent(root.transform, false);
            body.AddComponent<BoxCollider2D>();
            var animation = body.AddComponent<TimelineAnimation.TintableAnimationController>();
            root.AddComponent<CharacterStats>();
            BattleCharacter character = root.AddComponent<BattleCharacter>();
            character.animation = animation;
            character.StatusEffectAdded += effect => s_Added = effect;
            root.SetActive(true);
            return character;
        }

        static int Cycle(BattleCharacter character, int cycles)
        {
            int removed = 0;
            for (int i = 0; i < cycles; ++i)
            {
                s_Added = null;
                character.AddStatusEffect(typeof(MeasuredKind), 3, "");
                if (s_Added == null)
                    continue;
                s_Added.Remove();
                ++removed;
            }
            return removed;
        }

        static int AddAndDestroy(BattleCharacter character, int cycles)
        {
            for (int i = 0; i < cycles; ++i)
                DestroyAtFrameEnd(character.gameObject.AddComponent<PlainComponent>());
            return cycles;
        }

        static void DestroyAtFrameEnd(NorvoEngine.Object added) { NorvoEngine.Object.Destroy(added); }

        public static int RunCrowded(int cycles) { return Cycle(s_Crowded, cycles); }
        public static int RunLean(int cycles) { return Cycle(s_Lean, cycles); }
        public static int RunPlainCrowded(int cycles) { return AddAndDestroy(s_Crowded, cycles); }
        public static int RunPlainLean(int cycles) { return AddAndDestroy(s_Lean, cycles); }
    }
}

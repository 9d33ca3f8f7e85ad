// Each whole block of frames tallied: what the battle did in it, and whether it stayed on with nobody
// down; the fewest over all blocks tell whether every timed block held the battle itself.
using System;
using Battle;
using NorvoEngine;

namespace NorvoBench
{
    public static partial class GameBattleBenchLoops
    {
        // Counts of one block of frames; the fewest of each (the most frames off) over the whole blocks.
        class BlockTally
        {
            public int partyTurns;
            public int attacks;
            public int blowsOnEnemies;
            public int blowsOnParty;
            public int starsAnswered;
            public int framesOff; // frames with the battle over, won, lost or someone knocked out

            public void Clear() { partyTurns = attacks = blowsOnEnemies = blowsOnParty = starsAnswered = framesOff = 0; }

            public void KeepFewest(BlockTally block)
            {
                partyTurns = Math.Min(partyTurns, block.partyTurns);
                attacks = Math.Min(attacks, block.attacks);
                blowsOnEnemies = Math.Min(blowsOnEnemies, block.blowsOnEnemies);
                blowsOnParty = Math.Min(blowsOnParty, block.blowsOnParty);
                starsAnswered = Math.Min(starsAnswered, block.starsAnswered);
                framesOff = Math.Max(framesOff, block.framesOff);
            }

            public void CopyFrom(BlockTally block)
            {
                partyTurns = block.partyTurns;
                attacks = block.attacks;
                blowsOnEnemies = block.blowsOnEnemies;
                blowsOnParty = block.blowsOnParty;
                starsAnswered = block.starsAnswered;
                framesOff = block.framesOff;
            }
        }

        static readonly BlockTally tally = new BlockTally();
        static readonly BlockTally fewest = new BlockTally();
        static int wholeBlocks;
        static int blockFramesRun;
        static bool counting; // from the first settled block on

        static void StartBlock()
        {
            tally.Clear();
            blockFramesRun = 0;
            counting = true;
        }

        static void CountFrame()
        {
            if (!counting)
                return;
            if (!battle || !battle.InBattle || battle.CurrentState == BattleState.Victory ||
                battle.CurrentState == BattleState.Defeat || battle.CurrentState == BattleState.Escape || SomeoneDown())
                ++tally.framesOff;
            if (framesPerBlock <= 0 || ++blockFramesRun < framesPerBlock)
                return;
            if (wholeBlocks == 0)
                fewest.CopyFrom(tally);
            else
                fewest.KeepFewest(tally);
            ++wholeBlocks;
            StartBlock();
        }

        static bool SomeoneDown()
        {
            foreach (BattleCharacter member in battle.PartyCombatants)
                if (!member || !member.stats || member.stats.values.currentHP == 0)
                    return true;
            foreach (BattleCharacter enemy in battle.Enemies)
                if (!enemy || !enemy.stats || enemy.stats.values.currentHP == 0)
                    return true;
            return battle.Enemies.Count == 0;
        }

        // What the whole blocks held, one line; "" before one ran.
        public static string Summary()
        {
            if (wholeBlocks == 0)
                return "";
            return "battle moves in each block of " + framesPerBlock + " frames (" + wholeBlocks + " blocks), the fewest: " +
                   fewest.partyTurns + " party turns, " + fewest.attacks + " party attacks, " + fewest.blowsOnEnemies +
                   " blows on the enemies, " + fewest.blowsOnParty + " on the party, " + fewest.starsAnswered +
                   " tap stars answered; frames with the battle off or someone down, the most: " + fewest.framesOff;
        }

        // 1 when every whole block held the battle itself: party turns, attacks and blows both ways, stars
        // answered, the battle on and nobody down in every frame.
        public static int BattleProven()
        {
            bool played = wholeBlocks > 0 && fewest.partyTurns > 0 && fewest.attacks > 0 && fewest.blowsOnEnemies > 0 &&
                          fewest.blowsOnParty > 0 && fewest.starsAnswered > 0 && fewest.framesOff == 0;
            return played ? 1 : 0;
        }
    }
}

// The game's battle for the frame benchmark: its first level loaded straight into the guard hall (the
// saved room the level starts in), whose battle starts on arrival; the party passes every turn and the
// enemies strike, so the battle goes on for as long as the benchmark runs. The party's health is put
// back whenever a side is settled, so nobody is knocked out.
using Battle;
using NorvoEngine;
using Persistence;

namespace NorvoBench
{
    public static class GameBattleBenchLoops
    {
        const int kLevel = 3;
        const int kHall = 1;

        public static void Prepare()
        {
            SaveUtility.SetInt(GameRoomShowcase.kSavedRoomKey, kHall, false);
            Application.LoadLevel(kLevel);
        }

        // 1 once the hall's battle runs.
        public static int InBattle()
        {
            BattleController battle = BattleController.GetInstance();
            return battle && battle.InBattle ? 1 : 0;
        }

        // The battle's camera, kept from the first call: Camera.main finds enabled cameras only, so once
        // switched off it could not be found again to be switched back on.
        static Camera view;

        // Drawn or not: the camera renders, or the frame does everything else. False without a camera.
        public static bool SetDrawn(bool drawn)
        {
            if (!view)
                view = Camera.main;
            if (!view)
                return false;
            view.enabled = drawn;
            BattleController battle = BattleController.GetInstance();
            if (battle)
                foreach (PlayerCharacter member in battle.Party)
                    if (member && member.GetCombatant() && member.GetCombatant().stats)
                        member.GetCombatant().stats.SetHP(member.GetCombatant().stats.GetMaxHP());
            return true;
        }
    }
}

// The game's battle for the frame benchmark: its first level loaded and the party carried from the
// entrance into the guard hall as soon as it can move, as the way east does once it is open; the hall's
// battle starts on arrival; the party passes every turn and the
// enemies strike, so the battle goes on for as long as the benchmark runs. The party's health is put
// back whenever a side is settled, so nobody is knocked out.
using Battle;
using NorvoEngine;

namespace NorvoBench
{
    public static class GameBattleBenchLoops
    {
        const int kLevel = 3;

        public static void Prepare() { Application.LoadLevel(kLevel); }

        // 1 once the hall's battle runs. Until then, once the level has started, the party is sent on from
        // the entrance into its east neighbour.
        public static int InBattle()
        {
            BattleController battle = BattleController.GetInstance();
            if (battle && battle.InBattle)
                return 1;
            ExplorationManager manager = ExplorationManager.Instance;
            World.Room entrance = manager && manager.IsReady() && manager.IsInputEnabled() ? manager.currentRoom : null;
            World.Room hall = entrance ? entrance.data.neighbour2 : null;
            if (hall && entrance == manager.GetLayout().startRoom)
                manager.OnRoomExit(hall, Flow.Direction.Right, entrance.data.waypoint2, hall.data.waypoint4);
            return 0;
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

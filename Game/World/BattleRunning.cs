namespace World
{
    // Set while a battle, an item action outside battle or a room's tap-point event runs; world input
    // that must not start a second one reads it.
    public static class BattleRunning
    {
        public static bool active;

        // Set once an exploration level has started and the party may walk its rooms.
        public static bool exploring;
    }
}

namespace World
{
    // Set once an exploration level has started and the party may walk its rooms. (The world's busy
    // flag is RoomArrivalTrigger.WorldBusy.)
    public static class BattleRunning
    {
        public static bool exploring;
    }
}

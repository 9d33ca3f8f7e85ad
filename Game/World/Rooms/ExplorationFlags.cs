namespace World
{
    // Flags of the exploration world that several components read.
    public static class ExplorationFlags
    {
        // Set while a tap sequence runs over its linked world objects; further triggers ignore presses.
        public static bool sequenceRunning;
    }
}

namespace Flow
{
    // The gesture a tutorial hand mimes.
    public enum TutorialHandType
    {
        Tap = 0,
        Hold = 1,
        Point = 2,
        Swipe = 3,
    }
}

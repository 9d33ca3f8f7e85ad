namespace Flow
{
    // How a tutorial hand is turned: 0 as authored, 1 mirrored horizontally, 2 and 3 turned by -90 and +90
    // degrees about the view axis.
    public enum TutorialHandDirection
    {
        Authored = 0,
        Mirrored = 1,
        TurnedRight = 2,
        TurnedLeft = 3,
    }
}

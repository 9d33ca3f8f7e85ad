namespace SpriteToolkit
{
    // The handler of a sp2dButton's events.
    public delegate void sp2dButtonHandler(sp2dButton source);
}

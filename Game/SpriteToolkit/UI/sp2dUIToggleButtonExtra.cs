namespace SpriteToolkit
{
    // A toggle button carrying one more word of scene data that nothing in the toolkit reads.
    public class sp2dUIToggleButtonExtra : sp2dUIToggleButton
    {
        public int extra;
    }
}

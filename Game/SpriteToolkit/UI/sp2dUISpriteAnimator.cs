namespace SpriteToolkit
{
    // The clip animator on the UI clock, so UI animations play while the game is paused.
    public class sp2dUISpriteAnimator : sp2dSpriteAnimator
    {
        protected override void Update() { Advance(sp2dUIClock.DeltaTime); }
    }
}

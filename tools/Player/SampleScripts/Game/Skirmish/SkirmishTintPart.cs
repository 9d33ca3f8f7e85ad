// A drawn part for the skirmish's colour shifter: the colour the shifter gives its parts goes to a sprite.
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

public class SkirmishTintPart : TimelineLayer
{
    public sp2dBaseSprite sprite;

    public override void SetColor(Color color)
    {
        if (sprite)
            sprite.SetColor(color);
    }

    public override void Show() {}
    public override void Hide() {}
    public override void ApplyFrame(int frame) {}
    public override void ApplyFrameChanges(int frame) {}
    public override void RestoreContent() {}
}

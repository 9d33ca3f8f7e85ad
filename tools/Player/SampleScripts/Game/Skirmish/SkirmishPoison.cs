// The skirmish's poison: a steady green overlay on its host while it lasts.
using Battle;
using NorvoEngine;

public class SkirmishPoison : StatusEffect
{
    static readonly Color kGreen = new Color(0f, 1f, 0f, 0.6f);
    TintRequest tint;

    public override void Apply(int turns, string iconName)
    {
        base.Apply(turns, iconName);
        tint = host.PushTint(kGreen, kGreen, 0.75f);
    }

    protected override void OnRemoved()
    {
        host.PopTintRequest(tint);
    }
}

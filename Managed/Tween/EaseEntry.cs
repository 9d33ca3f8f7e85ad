using LerpworkEases;

// The ease of each kind and, for the in and out kinds, the inverse that plays the same curve mirrored in
// time. Entries are built once and shared.
public sealed class EaseEntry
{
    public readonly EaseFunction ease;
    // Null for linear, the in-out kinds and the curve kind.
    public readonly EaseFunction inverseEase;

    // Kinds 1 to 30 and 32 to 34 in kind order, then the linear entry.
    static readonly EaseEntry[] s_Table = BuildTable();
    const int kLinearSlot = 33;

    EaseEntry(EaseFunction ease, EaseFunction inverseEase)
    {
        this.ease = ease;
        this.inverseEase = inverseEase;
    }

    // Linear for Linear, Curve (its plug-in builds a curve ease instead) and any value outside the kinds.
    public static EaseEntry For(EaseKind kind)
    {
        int value = (int)kind;
        if (value >= 1 && value <= 30)
            return s_Table[value - 1];
        if (value >= 32 && value <= 34)
            return s_Table[value - 2];
        return s_Table[kLinearSlot];
    }

    static EaseEntry[] BuildTable()
    {
        return new EaseEntry[] {
            new EaseEntry(Sine.In, Sine.Out), new EaseEntry(Sine.Out, Sine.In), new EaseEntry(Sine.InOut, null),
            new EaseEntry(Quad.In, Quad.Out), new EaseEntry(Quad.Out, Quad.In), new EaseEntry(Quad.InOut, null),
            new EaseEntry(Cubic.In, Cubic.Out), new EaseEntry(Cubic.Out, Cubic.In), new EaseEntry(Cubic.InOut, null),
            new EaseEntry(Quart.In, Quart.Out), new EaseEntry(Quart.Out, Quart.In), new EaseEntry(Quart.InOut, null),
            new EaseEntry(Quint.In, Quint.Out), new EaseEntry(Quint.Out, Quint.In), new EaseEntry(Quint.InOut, null),
            new EaseEntry(Expo.In, Expo.Out), new EaseEntry(Expo.Out, Expo.In), new EaseEntry(Expo.InOut, null),
            new EaseEntry(Circ.In, Circ.Out), new EaseEntry(Circ.Out, Circ.In), new EaseEntry(Circ.InOut, null),
            new EaseEntry(Elastic.In, Elastic.Out), new EaseEntry(Elastic.Out, Elastic.In),
            new EaseEntry(Elastic.InOut, null),
            new EaseEntry(Back.In, Back.Out), new EaseEntry(Back.Out, Back.In), new EaseEntry(Back.InOut, null),
            new EaseEntry(Bounce.In, Bounce.Out), new EaseEntry(Bounce.Out, Bounce.In),
            new EaseEntry(Bounce.InOut, null),
            new EaseEntry(Heavy.In, Heavy.Out), new EaseEntry(Heavy.Out, Heavy.In), new EaseEntry(Heavy.InOut, null),
            new EaseEntry(Linear.Ease, null),
        };
    }
}

using LerpworkEases;

// The ease of each kind and, for the in and out kinds, the inverse that plays the same curve mirrored in
// time. Entries are built once and shared.
public sealed class EaseEntry
{
    public readonly EaseFunction ease;
    // Null for linear, the in-out kinds and the curve kind.
    public readonly EaseFunction inverseEase;
    // Which of the eases a plug-in calls without its delegate (see DirectEase) each of the two is; None
    // for the rest.
    internal readonly DirectEase easeDirect;
    internal readonly DirectEase inverseDirect;

    // Kinds 1 to 30 and 32 to 34 in kind order, then the linear entry.
    static readonly EaseEntry[] s_Table = BuildTable();
    const int kLinearSlot = 33;

    EaseEntry(EaseFunction ease, EaseFunction inverseEase)
        : this(ease, inverseEase, DirectEase.None, DirectEase.None)
    {
    }

    EaseEntry(EaseFunction ease, EaseFunction inverseEase, DirectEase easeDirect, DirectEase inverseDirect)
    {
        this.ease = ease;
        this.inverseEase = inverseEase;
        this.easeDirect = easeDirect;
        this.inverseDirect = inverseDirect;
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
            new EaseEntry(Quad.In, Quad.Out, DirectEase.QuadIn, DirectEase.QuadOut),
            new EaseEntry(Quad.Out, Quad.In, DirectEase.QuadOut, DirectEase.QuadIn),
            new EaseEntry(Quad.InOut, null, DirectEase.QuadInOut, DirectEase.None),
            new EaseEntry(Cubic.In, Cubic.Out, DirectEase.CubicIn, DirectEase.CubicOut),
            new EaseEntry(Cubic.Out, Cubic.In, DirectEase.CubicOut, DirectEase.CubicIn),
            new EaseEntry(Cubic.InOut, null),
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
            new EaseEntry(Linear.Ease, null, DirectEase.Linear, DirectEase.None),
        };
    }
}

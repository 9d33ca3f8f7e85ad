// The shape of a sprite graphic's reveal, and where each shape starts (its revealOrigin).
namespace NorvoEngine.UI
{
    public enum RevealShape
    {
        HorizontalBar = 0,
        VerticalBar = 1,
        QuarterSweep = 2, // around a corner
        HalfSweep = 3,    // around the middle of an edge
        FullSweep = 4,    // around the centre
    }

    public enum HorizontalBarOrigin { Left = 0, Right = 1 }

    public enum VerticalBarOrigin { Bottom = 0, Top = 1 }

    public enum QuarterSweepOrigin { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 }

    public enum HalfSweepOrigin { Bottom = 0, Left = 1, Top = 2, Right = 3 }

    // Where the sweep starts pointing from the centre.
    public enum FullSweepOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 }
}

// How keyboard or gamepad moves leave a widget. The bit of weight 1 allows horizontal moves, the bit of
// weight 2 vertical ones; ExplicitTargets is told apart by equality, before the bits are read.
namespace NorvoEngine.UI
{
    public enum NavigationMode
    {
        NoNavigation = 0,
        HorizontalOnly = 1,
        VerticalOnly = 2,
        BothAxes = 3,
        ExplicitTargets = 4,
    }
}

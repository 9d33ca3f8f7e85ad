// The unit a canvas laid out in physical sizes counts in.
namespace NorvoEngine.UI
{
    public enum PhysicalSizeUnit
    {
        Centimeters = 0,
        Millimeters = 1,
        Inches = 2,
        Points = 3,
        Picas = 4,
    }
}

// Which reported size a content size driver gives its rect on one axis.
namespace NorvoEngine.UI
{
    public enum SizeFitRule
    {
        NoFit = 0,
        FitMinimum = 1,
        FitPreferred = 2,
    }
}

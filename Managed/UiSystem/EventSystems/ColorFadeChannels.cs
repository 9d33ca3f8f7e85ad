// Which channels of a colour fade change; the others keep the start colour's values.
namespace NorvoEngine.UI
{
    public enum ColorFadeChannels
    {
        All = 0,
        ColorOnly = 1,
        AlphaOnly = 2,
    }
}

// The listeners of a colour fade's blended colour.
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    public class ColorFadeEvent : NorvoEvent<Color>
    {
    }
}

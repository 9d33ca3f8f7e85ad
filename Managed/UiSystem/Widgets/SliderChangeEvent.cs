// Raised with a value slider's new value.
using System;
using NorvoEngine.Events;

namespace NorvoEngine.UI
{
    [Serializable]
    public class SliderChangeEvent : NorvoEvent<float>
    {
    }
}

using ArabicSupport;
using NorvoEngine;

namespace TimelineAnimation
{
    // Shows the raw and the shaped form of its text side by side in the GUI text of its object, to check
    // the shaper by eye.
    public class ArabicGUITextPreview : MonoBehaviour
    {
        public const string kPrefix = "Raw: ";
        public const string kSeparator = "  Shaped: ";

        public string text = "";

        void Start()
        {
            GUIText shown = gameObject.guiText;
            if (shown)
                shown.text = kPrefix + text + kSeparator + ArabicShaper.Shape(text, false, false);
        }
    }
}

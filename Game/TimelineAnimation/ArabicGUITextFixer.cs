using ArabicSupport;
using NorvoEngine;

namespace TimelineAnimation
{
    // Shows its stored logical Arabic text, shaped once at start-up, in the GUI text of its object.
    public class ArabicGUITextFixer : MonoBehaviour
    {
        public string text = "";
        public bool keepDiacritics = true;
        public bool arabicDigits = true;

        void Start()
        {
            GUIText shown = gameObject.guiText;
            if (shown)
                shown.text = ArabicShaper.Shape(text, keepDiacritics, arabicDigits);
        }
    }
}

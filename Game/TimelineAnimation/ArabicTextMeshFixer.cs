using ArabicSupport;
using NorvoEngine;

namespace TimelineAnimation
{
    // Shows its stored logical Arabic text, shaped once at start-up, in the text mesh of its object.
    public class ArabicTextMeshFixer : MonoBehaviour
    {
        public string text = "";
        public bool keepDiacritics = true;
        public bool arabicDigits = true;

        void Start()
        {
            TextMesh mesh = GetComponent<TextMesh>();
            if (mesh)
                mesh.text = ArabicShaper.Shape(text, keepDiacritics, arabicDigits);
        }
    }
}

using NorvoEngine;

namespace World
{
    // A text and a number drawn at the bottom left of the screen while visible; one instance, kept
    // across scene loads.
    public class DebugLabel : MonoBehaviour
    {
        public const string kFormat = "{0} {1}";
        const float kLabelWidth = 300f, kLabelHeight = 20f;

        static DebugLabel instance;

        public bool visible;
        public string text = "";
        public int number;
        public Color textColor = Color.white;
        public Rect labelRect;

        public static DebugLabel GetInstance() { return instance; }

        void Awake()
        {
            instance = this;
            DontDestroyOnLoad(gameObject);
            labelRect = new Rect(5f, Screen.height - kLabelHeight - 2f, kLabelWidth, kLabelHeight);
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        public string GetLabelText() { return string.Format(kFormat, text, number); }

        void OnGUI()
        {
            if (!visible)
                return;
            GUI.color = textColor;
            GUI.Label(labelRect, GetLabelText());
        }
    }
}

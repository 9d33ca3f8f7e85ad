using NorvoEngine;

namespace World
{
    // Shows the game's build version near the bottom of the screen for a while after start-up, and
    // logs it once; it removes itself after kShowSeconds.
    public class VersionLabel : MonoBehaviour
    {
        public const string kPrefix = "Version ";
        public const float kShowSeconds = 20f;
        const float kBottomMargin = 10f, kLabelWidth = 200f, kLabelHeight = 20f;

        string label;

        void Awake()
        {
            DontDestroyOnLoad(gameObject);
            label = kPrefix + typeof(VersionLabel).Assembly.GetName().Version;
            Debug.Log(label);
            Destroy(this, kShowSeconds);
        }

        public string GetLabelText() { return label; }

        void OnGUI()
        {
            GUI.Label(new Rect(5f, Screen.height - kLabelHeight - kBottomMargin, kLabelWidth, kLabelHeight), label);
        }
    }
}

using System.Collections;
using System.Globalization;
using NorvoEngine;

namespace Persistence
{
    // A small window with the frame rate, measured over frequency seconds, coloured by how smooth it is.
    // With allowDrag the player can drag it anywhere on the screen.
    public class FpsDisplay : MonoBehaviour
    {
        public const string UnitSuffix = " FPS";
        // Frame rates (frames per second) at which the colour changes.
        const float SmoothRate = 30.0f;
        const float PoorRate = 10.0f;

        public string fpsText = "";
        // Made on the first draw, never loaded: a loaded style would be a blank one, not the label's copy.
        [System.NonSerialized] public GUIStyle labelStyle;
        public Rect windowRect = new Rect(10.0f, 10.0f, 75.0f, 50.0f);
        public bool updateColor = true;
        public bool allowDrag = true;
        public float frequency = 0.5f;
        public int decimals = 1;
        public float accumulated;
        public int frames;
        public Color color = Color.white;

        // A display switched off and on again (the settings' toggle does) measures again: deactivation ends
        // its routine, and a start runs only once.
        void OnEnable() { StartCoroutine(Measure()); }

        void Update()
        {
            accumulated += Time.timeScale / Time.deltaTime;
            ++frames;
        }

        IEnumerator Measure()
        {
            while (true)
            {
                Sample();
                yield return new WaitForSeconds(frequency);
            }
        }

        // One measurement: the mean rate since the last, as text and colour; then a new count.
        public void Sample()
        {
            float fps = frames > 0 ? accumulated / frames : 0.0f;
            int digits = Mathf.Clamp(decimals, 0, 10);
            fpsText = fps.ToString("F" + digits, CultureInfo.InvariantCulture);
            color = fps >= SmoothRate ? Color.green : fps > PoorRate ? Color.red : Color.yellow;
            accumulated = 0.0f;
            frames = 0;
        }

        void OnGUI()
        {
            if (labelStyle == null)
            {
                labelStyle = new GUIStyle(GUI.skin.label);
                labelStyle.normal.textColor = Color.white;
                labelStyle.alignment = TextAnchor.MiddleCenter;
            }
            GUI.color = updateColor ? color : Color.white;
            windowRect = GUI.Window(0, windowRect, DrawWindow, "");
        }

        void DrawWindow(int id)
        {
            GUI.Label(new Rect(0.0f, 0.0f, windowRect.width, windowRect.height), new GUIContent(fpsText + UnitSuffix), labelStyle);
            if (allowDrag)
                GUI.DragWindow(new Rect(0.0f, 0.0f, Screen.width, Screen.height));
        }
    }
}

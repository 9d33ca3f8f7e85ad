// What the shell draws for the platform's alert views (the plug-ins' dialogs, such as the terms to
// accept): the newest alert still on screen as a modal window in the middle of the screen, its title,
// its message wrapped, and its buttons in a row; a press dismisses the alert with that button, and the
// back key one whose only button is its OK. The shell makes one of these, kept across level loads, when
// an alert shows; it goes once no alert is left.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    internal sealed class PlatformAlertView : MonoBehaviour
    {
        const int kWindowID = 0x51A7;
        const float kWidth = 460f;
        const float kHeight = 190f;

        // The alert one event draws, fixed by its layout pass, with the texts and buttons its window laid
        // out (null while the window has had no layout pass in this event): a press that shows the next
        // alert, or an alert shown or dismissed between the passes, shows from the next event on.
        int m_Alert;
        string m_Title;
        string m_LaidOutMessage;
        string[] m_LaidOutButtons;
        GUISkin m_Skin;
        GUIStyle m_Message;
        Texture2D m_Shade;

        void OnGUI()
        {
            if (Event.current.type == EventType.Layout)
            {
                m_Alert = INTERNAL_GetShownAlert();
                m_LaidOutButtons = null;
                if (m_Alert == 0)
                {
                    Destroy(gameObject);
                    return;
                }
                m_Title = INTERNAL_GetAlertTitle(m_Alert);
            }
            if (m_Alert == 0)
                return;
            // The back key puts away an alert that only tells something (its one button, as the web page
            // shown as text has); an alert that asks, with a choice of buttons, waits for a press.
            Event current = Event.current;
            if (current.type == EventType.KeyDown && current.keyCode == KeyCode.Escape &&
                INTERNAL_GetAlertButtonCount(m_Alert) == 1 && INTERNAL_PressAlert(m_Alert, 0))
            {
                current.Use();
                return;
            }
            if (m_Skin == null)
                MakeSkin();
            GUISkin oldSkin = GUI.skin;
            GUI.skin = m_Skin;
            // The game behind the alert is shaded, as the platform's alerts do.
            GUI.DrawTexture(new Rect(0f, 0f, Screen.width, Screen.height), m_Shade);
            Rect place = new Rect((Screen.width - kWidth) / 2f, (Screen.height - kHeight) / 2f, kWidth, kHeight);
            GUI.ModalWindow(kWindowID, place, DrawAlert, m_Title);
            GUI.skin = oldSkin;
        }

        // Plain colours of its own: the view must look the same whatever textures a game ships.
        void MakeSkin()
        {
            m_Skin = ScriptableObject.CreateInstance(typeof(GUISkin)) as GUISkin;
            m_Shade = Plain(new Color(0f, 0f, 0f, 0.45f));
            Color text = new Color(0.95f, 0.95f, 0.95f, 1f);
            m_Skin.window.normal.background = Plain(new Color(0.16f, 0.17f, 0.24f, 0.97f));
            m_Skin.window.normal.textColor = text;
            m_Skin.window.padding = new RectOffset(14, 14, 34, 10);
            m_Skin.window.alignment = TextAnchor.UpperCenter;
            m_Skin.window.contentOffset = new Vector2(0f, -24f);
            m_Skin.label.normal.textColor = text;
            m_Skin.button.normal.background = Plain(new Color(0.30f, 0.38f, 0.62f, 1f));
            m_Skin.button.hover.background = Plain(new Color(0.38f, 0.47f, 0.75f, 1f));
            m_Skin.button.active.background = Plain(new Color(0.22f, 0.28f, 0.48f, 1f));
            m_Skin.button.normal.textColor = text;
            m_Skin.button.hover.textColor = Color.white;
            m_Skin.button.active.textColor = text;
            m_Skin.button.alignment = TextAnchor.MiddleCenter;
            m_Skin.button.margin = new RectOffset(6, 6, 4, 4);
            m_Message = new GUIStyle(m_Skin.label);
            m_Message.wordWrap = true;
            m_Message.alignment = TextAnchor.MiddleCenter;
        }

        static Texture2D Plain(Color colour)
        {
            var texture = new Texture2D(2, 2);
            texture.SetPixels(new Color[] { colour, colour, colour, colour });
            texture.Apply();
            return texture;
        }

        void DrawAlert(int windowID)
        {
            if (Event.current.type == EventType.Layout)
            {
                m_LaidOutMessage = INTERNAL_GetAlertMessage(m_Alert);
                m_LaidOutButtons = new string[INTERNAL_GetAlertButtonCount(m_Alert)];
                for (int button = 0; button < m_LaidOutButtons.Length; ++button)
                    m_LaidOutButtons[button] = INTERNAL_GetAlertButton(m_Alert, button);
            }
            else if (m_LaidOutButtons == null)
                return; // declared after this event's layout: drawn from the next event on
            GUILayout.FlexibleSpace();
            GUILayout.Label(m_LaidOutMessage, m_Message);
            GUILayout.FlexibleSpace();
            GUILayout.BeginHorizontal();
            for (int button = 0; button < m_LaidOutButtons.Length; ++button)
            {
                // The alert is pressed once: the press may show the next alert, which the next event draws.
                if (GUILayout.Button(m_LaidOutButtons[button], GUILayout.MinHeight(36f)) &&
                    INTERNAL_PressAlert(m_Alert, button))
                    break;
            }
            GUILayout.EndHorizontal();
            GUILayout.Space(4f);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_GetShownAlert();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string INTERNAL_GetAlertTitle(int alert);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string INTERNAL_GetAlertMessage(int alert);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_GetAlertButtonCount(int alert);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string INTERNAL_GetAlertButton(int alert, int button);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool INTERNAL_PressAlert(int alert, int button);
    }
}

// The built-in dialog that asks the user to allow the camera or the microphone. The engine keeps a game
// object with this behaviour while a request is pending, sends every GUI event to it alone, and destroys
// it once the request is answered.
namespace NorvoEngine
{
    internal sealed class UserAuthorizationDialog : MonoBehaviour
    {
        const int kWidth = 385;
        const int kHeight = 155;
        const string kIconName = "UserAuthorizationIcon.png";

        Texture2D m_IconTexture;
        Rect m_WindowRect;

        void Start()
        {
            m_IconTexture = Resources.GetBuiltinResource(typeof(Texture2D), kIconName) as Texture2D;
            if (Screen.width < kWidth || Screen.height < kHeight)
            {
                Debug.LogError("Screen is too small to display the user authorization dialog. The request is denied.");
                Application.ReplyToUserAuthorizationRequest(false, false);
            }
            m_WindowRect = new Rect(Screen.width / 2 - 192, Screen.height / 2 - 77, kWidth, kHeight);
        }

        // A missing resource leaves the background alone; one of another class ends the pass (invalid cast).
        static void SetBackground(GUIStyleState state, string name)
        {
            Texture2D texture = (Texture2D)Resources.GetBuiltinResource(typeof(Texture2D), name);
            if (texture != null)
                state.background = texture;
        }

        static void SetOffset(RectOffset offset, int left, int right, int top, int bottom)
        {
            offset.left = left;
            offset.right = right;
            offset.top = top;
            offset.bottom = bottom;
        }

        void OnGUI()
        {
            GUISkin oldSkin = GUI.skin;
            GUISkin skin = ScriptableObject.CreateInstance(typeof(GUISkin)) as GUISkin;
            Color text = new Color(0.9f, 0.9f, 0.9f, 1.0f);
            Color white = new Color(1.0f, 1.0f, 1.0f, 1.0f);

            SetBackground(skin.box.normal, "UserAuthorizationBox.png");
            skin.box.normal.textColor = text;
            SetOffset(skin.box.border, 6, 6, 6, 6);
            SetOffset(skin.box.margin, 4, 4, 4, 4);
            SetOffset(skin.box.padding, 6, 6, 4, 4);

            SetBackground(skin.button.normal, "UserAuthorizationButton.png");
            skin.button.normal.textColor = text;
            SetBackground(skin.button.hover, "UserAuthorizationButtonHover.png");
            skin.button.hover.textColor = white;
            SetBackground(skin.button.active, "UserAuthorizationButtonActive.png");
            skin.button.active.textColor = text;
            SetOffset(skin.button.border, 6, 6, 6, 6);
            SetOffset(skin.button.margin, 4, 4, 4, 4);
            SetOffset(skin.button.padding, 8, 8, 4, 4);

            skin.label.normal.textColor = text;
            SetOffset(skin.label.margin, 4, 4, 4, 4);
            SetOffset(skin.label.padding, 6, 6, 4, 4);
            skin.label.alignment = TextAnchor.UpperLeft;

            SetBackground(skin.window.normal, "UserAuthorizationWindow.png");
            skin.window.normal.textColor = white;
            SetOffset(skin.window.border, 8, 8, 18, 8);
            SetOffset(skin.window.padding, 8, 8, 20, 5);
            skin.window.alignment = TextAnchor.UpperCenter;
            skin.window.contentOffset = new Vector2(0, -18);

            GUI.skin = skin;
            m_WindowRect = GUI.Window(0, m_WindowRect, DoUserAuthorizationDialog, "Camera and Microphone Access");
            GUI.skin = oldSkin;
        }

        void DoUserAuthorizationDialog(int windowID)
        {
            UserAuthorization mode = Application.userAuthorizationRequestMode;
            GUILayout.FlexibleSpace();
            GUI.backgroundColor = new Color(0.9f, 0.9f, 0.9f, 0.7f);
            GUILayout.BeginHorizontal("box");
            GUILayout.FlexibleSpace();
            GUILayout.BeginVertical();
            GUILayout.FlexibleSpace();
            GUILayout.Label(m_IconTexture);
            GUILayout.FlexibleSpace();
            GUILayout.EndVertical();
            GUILayout.FlexibleSpace();
            GUILayout.BeginVertical();
            GUILayout.FlexibleSpace();
            if (mode == (UserAuthorization.WebCam | UserAuthorization.Microphone))
                GUILayout.Label("This game would like to use your camera and your microphone.\nPictures and sounds may be recorded.");
            else if (mode == UserAuthorization.WebCam)
                GUILayout.Label("This game would like to use your camera.\nPictures may be recorded.");
            else if (mode == UserAuthorization.Microphone)
                GUILayout.Label("This game would like to use your microphone.\nSounds may be recorded.");
            else
                return;
            GUILayout.FlexibleSpace();
            GUILayout.EndVertical();
            GUILayout.FlexibleSpace();
            GUILayout.EndHorizontal();
            GUILayout.FlexibleSpace();
            GUI.backgroundColor = new Color(1, 1, 1, 1);

            GUILayout.BeginHorizontal();
            if (GUILayout.Button("Deny"))
                Application.ReplyToUserAuthorizationRequest(false, false);
            GUILayout.FlexibleSpace();
            if (GUILayout.Button("Allow and Remember"))
                Application.ReplyToUserAuthorizationRequest(true, true);
            GUILayout.Space(5);
            if (GUILayout.Button("Allow"))
                Application.ReplyToUserAuthorizationRequest(true, false);
            GUILayout.EndHorizontal();
            GUILayout.FlexibleSpace();
        }

    }
}

// What the shell draws for GameKit's achievement and leaderboard screens, which have no stand-in of
// their own here: a panel over the game with the local player's achievements (their titles where the
// service describes them, each done or with its percentage) or the board's scores (rank, player, value),
// and a Close button. The bindings make one of these, kept across level loads, when a screen is asked
// for; it goes once its close is pressed. Its lists come from the active social platform's loads.
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NorvoEngine.SocialPlatforms;

namespace NorvoEngine
{
    internal sealed class GameCenterView : MonoBehaviour
    {
        const int kWindowID = 0x51A8;
        const int kAchievements = 1;
        const int kLeaderboard = 2;
        const float kWidth = 520f;
        const float kHeight = 380f;

        int m_Loaded;
        readonly List<string> m_Lines = new List<string>();
        bool m_Loading;
        // What one event draws, fixed by its layout pass: the open screen, and the lines its window laid
        // out (null while the window has had no layout pass in this event). A completion, a close or a
        // newer screen between the passes shows from the next event on, so each pass draws the controls
        // the layout placed.
        int m_Shown;
        string[] m_LaidOut;
        IAchievementDescription[] m_Descriptions;
        Vector2 m_Scroll;
        GUISkin m_Skin;
        GUIStyle m_Line;
        Texture2D m_Shade;

        void OnGUI()
        {
            if (Event.current.type == EventType.Layout)
            {
                m_Shown = INTERNAL_GetOpenView();
                m_LaidOut = null;
                if (m_Shown == 0)
                {
                    Destroy(gameObject);
                    return;
                }
                if (m_Shown != m_Loaded)
                    Load(m_Shown);
            }
            if (m_Shown == 0)
                return;
            if (m_Skin == null)
                MakeSkin();
            GUISkin oldSkin = GUI.skin;
            GUI.skin = m_Skin;
            GUI.DrawTexture(new Rect(0f, 0f, Screen.width, Screen.height), m_Shade);
            float width = Mathf.Min(kWidth, Screen.width - 20f), height = Mathf.Min(kHeight, Screen.height - 20f);
            Rect place = new Rect((Screen.width - width) / 2f, (Screen.height - height) / 2f, width, height);
            GUI.ModalWindow(kWindowID, place, DrawPanel, m_Shown == kAchievements ? "Achievements" : "Leaderboard");
            GUI.skin = oldSkin;
        }

        void Load(int view)
        {
            m_Loaded = view;
            m_Lines.Clear();
            m_Loading = true;
            if (view == kAchievements)
                Social.LoadAchievementDescriptions(descriptions =>
                {
                    m_Descriptions = descriptions;
                    Social.LoadAchievements(achievements => ShowAchievements(view, achievements));
                });
            else
                Social.LoadScores(INTERNAL_GetOpenCategory(), scores => ShowScores(view, scores));
        }

        string TitleOf(string id)
        {
            if (m_Descriptions != null)
                foreach (IAchievementDescription description in m_Descriptions)
                    if (description != null && description.id == id && !string.IsNullOrEmpty(description.title))
                        return description.title;
            return id;
        }

        void ShowAchievements(int view, IAchievement[] achievements)
        {
            if (view != m_Loaded)
                return;
            m_Loading = false;
            m_Lines.Clear();
            if (achievements != null)
                foreach (IAchievement achievement in achievements)
                    if (achievement != null)
                        m_Lines.Add(TitleOf(achievement.id) + "   " +
                                    (achievement.completed ? "done" : Mathf.FloorToInt((float)achievement.percentCompleted) + "%"));
            if (m_Lines.Count == 0)
                m_Lines.Add("No achievements earned yet.");
        }

        void ShowScores(int view, IScore[] scores)
        {
            if (view != m_Loaded)
                return;
            m_Loading = false;
            m_Lines.Clear();
            if (scores != null)
                foreach (IScore score in scores)
                    if (score != null)
                        m_Lines.Add(score.rank + ".  " + score.userID + "   " +
                                    (string.IsNullOrEmpty(score.formattedValue) ? score.value.ToString() : score.formattedValue));
            if (m_Lines.Count == 0)
                m_Lines.Add("No scores yet.");
        }

        // Plain colours of its own, as the alert view's: the panel looks the same whatever a game ships.
        void MakeSkin()
        {
            m_Skin = ScriptableObject.CreateInstance(typeof(GUISkin)) as GUISkin;
            m_Shade = Plain(new Color(0f, 0f, 0f, 0.45f));
            Color text = new Color(0.95f, 0.95f, 0.95f, 1f);
            m_Skin.window.normal.background = Plain(new Color(0.16f, 0.17f, 0.24f, 1f));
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
            m_Line = new GUIStyle(m_Skin.label);
            m_Line.alignment = TextAnchor.MiddleLeft;
        }

        static Texture2D Plain(Color colour)
        {
            var texture = new Texture2D(2, 2);
            texture.SetPixels(new Color[] { colour, colour, colour, colour });
            texture.Apply();
            return texture;
        }

        void DrawPanel(int windowID)
        {
            if (Event.current.type == EventType.Layout)
                m_LaidOut = m_Loading ? new[] { "Loading..." } : m_Lines.ToArray();
            else if (m_LaidOut == null)
                return; // declared after this event's layout: drawn from the next event on
            m_Scroll = GUILayout.BeginScrollView(m_Scroll);
            foreach (string line in m_LaidOut)
                GUILayout.Label(line, m_Line);
            GUILayout.EndScrollView();
            if (GUILayout.Button("Close", GUILayout.MinHeight(36f)))
                INTERNAL_CloseView();
            GUILayout.Space(4f);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int INTERNAL_GetOpenView();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string INTERNAL_GetOpenCategory();
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CloseView();
    }
}

using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // The bubble that names a battle action: its icon, a first and a second line, each shrunk in x to fit
    // its maximum width, and a flipped form that hangs below its anchor. The battle command menu drives it.
    public class ActionInfoPanel : MonoBehaviour
    {
        public const string kTextTable = "Battle";
        public const string kPlaceholder = "???";
        public const float kFlippedDrop = 88f; // world units the texts move down when flipped

        public sp2dBaseSprite background;
        public sp2dBaseSprite icon;
        public sp2dTextMesh firstLine;
        public sp2dTextMesh secondLine;
        public float firstMaxWidth = 100f;
        public float secondMaxWidth = 100f;
        Vector3 firstBaseScale = Vector3.one;
        Vector3 secondBaseScale = Vector3.one;
        Vector3 firstBasePosition;
        Vector3 secondBasePosition;
        IAction action;
        bool flipped;
        ResizableFrame bubbleFrame; // on the background's object: the bubble narrows to a short name
        float fullWidth;            // the bubble's authored width, which fits lines at their maximum width
        bool started;
        bool remembered;

        void Awake()
        {
            RememberBase();
            if (icon)
                icon.gameObject.SetActive(false);
        }

        // The texts' base scales and places and the bubble's width, before any action shrinks or narrows
        // them: on wake, or at the first action when the battle menu names it before the panel woke.
        void RememberBase()
        {
            if (remembered)
                return;
            remembered = true;
            if (firstLine)
            {
                firstBaseScale = firstLine.GetScale();
                firstBasePosition = firstLine.transform.localPosition;
            }
            if (secondLine)
            {
                secondBaseScale = secondLine.GetScale();
                secondBasePosition = secondLine.transform.localPosition;
            }
            bubbleFrame = background ? background.GetComponent<ResizableFrame>() : null;
            sp2dNineSliceSprite bubble = background as sp2dNineSliceSprite;
            fullWidth = bubble ? bubble.dimensions.x : 0f;
        }

        // The battle menu sets the first action before it shows the panel: the bubble's frame is awake
        // only now.
        void Start()
        {
            started = true;
            if (action != null)
                FitBubble();
        }

        public IAction GetAction() { return action; }

        public void SetAction(IAction shown)
        {
            if (shown == null)
            {
                Debug.LogError("ActionInfoPanel " + name + ": no action to show");
                return;
            }
            RememberBase();
            action = shown;
            ShowLine(firstLine, firstBaseScale, shown.Title, shown.DescriptionKey, firstMaxWidth);
            if (icon && icon.gameObject.activeSelf)
                icon.SetSpriteByName(shown.IconName);
            ShowLine(secondLine, secondBaseScale, shown.SecondTitle, shown.SecondDescriptionKey, secondMaxWidth);
            FitBubble();
        }

        // The bubble keeps the margin it was drawn with round the wider of its lines; a line at its maximum
        // width (a long name, shrunk to fit) gets the authored width.
        void FitBubble()
        {
            if (!started || !bubbleFrame || fullWidth <= 0f)
                return;
            float first = ShownWidth(firstLine, firstMaxWidth);
            float second = ShownWidth(secondLine, secondMaxWidth);
            float margin = fullWidth - Mathf.Max(firstLine ? firstMaxWidth : 0f, secondLine ? secondMaxWidth : 0f);
            bubbleFrame.SetWidth(Mathf.Min(fullWidth, Mathf.Max(first, second) + Mathf.Max(margin, 0f)));
        }

        static float ShownWidth(sp2dTextMesh line, float maxWidth)
        {
            if (!line)
                return 0f;
            return Mathf.Min(line.EstimateBoundsForString(line.GetText()).size.x, maxWidth);
        }

        static void ShowLine(sp2dTextMesh line, Vector3 baseScale, string text, string key, float maxWidth)
        {
            if (!line)
                return;
            line.SetScale(baseScale);
            string shown = string.IsNullOrEmpty(text) ? kPlaceholder : text.ToUpper();
            if (!string.IsNullOrEmpty(key))
                shown = LookUp(key).ToUpper();
            line.SetText(shown);
            FitToWidth(line, baseScale, maxWidth);
        }

        // An action's key is in the battle's table, or where its kind keeps its texts: an ability's in the
        // game's own table or, for one a level teaches, in the level-up rewards' table; an item's in the
        // items' table. A key none of them holds shows as missing.
        static readonly string[] kKindTables = { kTextTable, ItemInfoPanel.kItemTable, RewardCard.kRewardTable };

        static string LookUp(string key)
        {
            foreach (string table in kKindTables)
                if (Language.HasText(key, table))
                    return Language.GetText(key, table);
            return Language.HasText(key) ? Language.GetText(key) : Language.GetText(key, kTextTable);
        }

        // Only x shrinks; the height stays. Shared with TextWidthFitter.
        public static void FitToWidth(sp2dTextMesh line, Vector3 baseScale, float maxWidth)
        {
            float width = line.EstimateBoundsForString(line.GetText()).size.x;
            if (width > maxWidth)
                line.SetScale(new Vector3(baseScale.x * maxWidth / width, baseScale.y, baseScale.z));
        }

        public bool IsFlipped() { return flipped; }

        public void SetFlipped(bool value)
        {
            if (value == flipped)
                return;
            flipped = value;
            Vector3 drop = value ? new Vector3(0f, -kFlippedDrop, 0f) : Vector3.zero;
            if (background)
                background.SetScale(new Vector3(1f, value ? -1f : 1f, 1f));
            if (firstLine)
                firstLine.transform.localPosition = firstBasePosition + drop;
            if (secondLine)
                secondLine.transform.localPosition = secondBasePosition + drop;
        }
    }
}

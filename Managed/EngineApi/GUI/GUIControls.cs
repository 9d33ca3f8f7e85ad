// The immediate-mode controls built in managed code: repeat buttons, sliders, toolbars and selection
// grids over one button-grid core, and textures scaled into their rectangle.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    public enum ScaleMode
    {
        StretchToFill = 0,
        ScaleAndCrop = 1,
        ScaleToFit = 2,
    }

    public partial class GUI
    {
        static readonly int repeatButtonHint = "repeatButton".GetHashCode();
        static readonly int buttonGridHint = "ButtonGrid".GetHashCode();
        static readonly int sliderHint = "Slider".GetHashCode();
        // Name suffixes of a toolbar's end and middle styles in the skin ("buttonleft", …).
        internal const string kFirstSuffix = "left", kMiddleSuffix = "mid", kLastSuffix = "right";

        // --- repeat button: true on every repaint while held with the pointer inside ---
        public static bool RepeatButton(Rect position, string text) { return DoRepeatButton(position, GUIContent.Temp(text), s_Skin.button, FocusType.Native); }
        public static bool RepeatButton(Rect position, GUIContent content, GUIStyle style) { return DoRepeatButton(position, content, style, FocusType.Native); }

        static bool DoRepeatButton(Rect position, GUIContent content, GUIStyle style, FocusType focusType)
        {
            GUIUtility.CheckOnGUI();
            int id = GUIUtility.GetControlID(repeatButtonHint, focusType, position);
            Event current = Event.current;
            switch (current.GetTypeForControl(id))
            {
            case EventType.MouseDown:
                if (position.Contains(current.mousePosition))
                {
                    GUIUtility.hotControl = id;
                    current.Use();
                }
                return false;
            case EventType.MouseUp:
                if (GUIUtility.hotControl != id)
                    return false;
                GUIUtility.hotControl = 0;
                current.Use();
                return position.Contains(current.mousePosition);
            case EventType.Repaint:
                style.Draw(position, content, id);
                return id == GUIUtility.hotControl && position.Contains(current.mousePosition);
            default:
                return false;
            }
        }

        // --- sliders ---
        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
        {
            return HorizontalSlider(position, value, leftValue, rightValue, s_Skin.horizontalSlider, s_Skin.horizontalSliderThumb);
        }
        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, 0, leftValue, rightValue, slider, thumb, true, GUIUtility.GetControlID(sliderHint, FocusType.Native, position));
        }
        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue)
        {
            return VerticalSlider(position, value, topValue, bottomValue, s_Skin.verticalSlider, s_Skin.verticalSliderThumb);
        }
        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, 0, topValue, bottomValue, slider, thumb, false, GUIUtility.GetControlID(sliderHint, FocusType.Native, position));
        }
        public static float Slider(Rect position, float value, float size, float start, float end, GUIStyle slider,
                                   GUIStyle thumb, bool horiz, int id)
        {
            GUIUtility.CheckOnGUI();
            return new SliderHandler(position, value, size, start, end, slider, thumb, horiz, id).Handle();
        }

        // --- toolbar and selection grid ---
        public static int Toolbar(Rect position, int selected, string[] texts) { return Toolbar(position, selected, GUIContent.TempArray(texts), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, Texture[] images) { return Toolbar(position, selected, GUIContent.TempArray(images), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, GUIContent[] contents) { return Toolbar(position, selected, contents, s_Skin.button); }
        public static int Toolbar(Rect position, int selected, string[] texts, GUIStyle style) { return Toolbar(position, selected, GUIContent.TempArray(texts), style); }
        public static int Toolbar(Rect position, int selected, Texture[] images, GUIStyle style) { return Toolbar(position, selected, GUIContent.TempArray(images), style); }
        public static int Toolbar(Rect position, int selected, GUIContent[] contents, GUIStyle style)
        {
            GUIStyle first, middle, last;
            FindStyles(ref style, out first, out middle, out last, kFirstSuffix, kMiddleSuffix, kLastSuffix);
            return DoButtonGrid(position, selected, contents, contents.Length, style, first, middle, last);
        }

        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount) { return SelectionGrid(position, selected, GUIContent.TempArray(texts), xCount, null); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount) { return SelectionGrid(position, selected, GUIContent.TempArray(images), xCount, null); }
        public static int SelectionGrid(Rect position, int selected, GUIContent[] contents, int xCount) { return SelectionGrid(position, selected, contents, xCount, null); }
        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount, GUIStyle style) { return SelectionGrid(position, selected, GUIContent.TempArray(texts), xCount, style); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount, GUIStyle style) { return SelectionGrid(position, selected, GUIContent.TempArray(images), xCount, style); }
        public static int SelectionGrid(Rect position, int selected, GUIContent[] contents, int xCount, GUIStyle style)
        {
            if (style == null)
                style = s_Skin.button;
            return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
        }

        internal static void FindStyles(ref GUIStyle style, out GUIStyle first, out GUIStyle middle, out GUIStyle last,
                                        string firstSuffix, string middleSuffix, string lastSuffix)
        {
            if (style == null)
                style = GUI.skin.button;
            GUISkin skin = GUI.skin;
            if (firstSuffix == kFirstSuffix && middleSuffix == kMiddleSuffix && lastSuffix == kLastSuffix)
            {
                skin.FindButtonGridStyles(style, out first, out middle, out last);
                return;
            }
            string name = style.name;
            middle = skin.FindStyle(name + middleSuffix) ?? style;
            first = skin.FindStyle(name + firstSuffix) ?? middle;
            last = skin.FindStyle(name + lastSuffix) ?? middle;
        }

        // The margins a button grid spaces its elements by, read in one call per event (the native side
        // mirrors this layout).
        [StructLayout(LayoutKind.Sequential)]
        struct ButtonGridMargins
        {
            public int firstRight, middleLeft, middleRight, lastLeft, styleRight, rowGap;

            public static ButtonGridMargins Of(GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
            {
                ButtonGridMargins margins;
                Internal_GetButtonGridMargins(style.m_Ptr, first.m_Ptr, middle.m_Ptr, last.m_Ptr, out margins);
                return margins;
            }

            public int TotalHorizSpacing(int xCount)
            {
                if (xCount < 2)
                    return 0;
                if (xCount == 2)
                    return Math.Max(firstRight, lastLeft);
                return Math.Max(firstRight, middleLeft) + Math.Max(middleRight, lastLeft) +
                       Math.Max(middleLeft, middleRight) * (xCount - 3);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_GetButtonGridMargins(IntPtr style, IntPtr first, IntPtr middle, IntPtr last,
                                                         out ButtonGridMargins margins);

        internal static int CalcTotalHorizSpacing(int xCount, GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            return ButtonGridMargins.Of(style, first, middle, last).TotalHorizSpacing(xCount);
        }

        static int DoButtonGrid(Rect position, int selected, GUIContent[] contents, int xCount, GUIStyle style,
                                GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            GUIUtility.CheckOnGUI();
            int count = contents.Length;
            if (count == 0)
                return selected;
            if (xCount <= 0)
            {
                Debug.LogWarning("You are trying to create a SelectionGrid with zero or less elements to be displayed in the horizontal direction. Set xCount to a positive value.");
                return selected;
            }
            int id = GUIUtility.GetControlID(buttonGridHint, FocusType.Native, position);
            int rows = count / xCount + (count % xCount != 0 ? 1 : 0);
            var margins = ButtonGridMargins.Of(style, first, middle, last);
            float totalHorizSpacing = margins.TotalHorizSpacing(xCount);
            float totalVerticalSpacing = margins.rowGap * (rows - 1);
            float elemWidth = (position.width - totalHorizSpacing) / xCount;
            float elemHeight = (position.height - totalVerticalSpacing) / rows;
            float fixedWidth = style.fixedWidth, fixedHeight = style.fixedHeight;
            if (fixedWidth != 0)
                elemWidth = fixedWidth;
            if (fixedHeight != 0)
                elemHeight = fixedHeight;

            Event current = Event.current;
            switch (current.GetTypeForControl(id))
            {
            case EventType.MouseDown:
                if (position.Contains(current.mousePosition))
                {
                    Rect[] rects = FillMouseRects(position, count, xCount, elemWidth, elemHeight, margins);
                    if (GetButtonGridMouseSelection(rects, count, current.mousePosition, true) != -1)
                    {
                        GUIUtility.hotControl = id;
                        current.Use();
                    }
                }
                break;
            case EventType.MouseDrag:
                if (GUIUtility.hotControl == id)
                    current.Use();
                break;
            case EventType.MouseUp:
                if (GUIUtility.hotControl == id)
                {
                    GUIUtility.hotControl = 0;
                    current.Use();
                    Rect[] rects = FillMouseRects(position, count, xCount, elemWidth, elemHeight, margins);
                    GUI.changed = true;
                    return GetButtonGridMouseSelection(rects, count, current.mousePosition, true);
                }
                break;
            case EventType.Repaint:
                DrawButtonGrid(position, selected, contents, xCount, elemWidth, elemHeight, id, style, first, middle, last,
                               margins);
                break;
            }
            return selected;
        }

        static void DrawButtonGrid(Rect position, int selected, GUIContent[] contents, int xCount, float elemWidth,
                                   float elemHeight, int id, GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last,
                                   ButtonGridMargins margins)
        {
            int count = contents.Length;
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
            position = new Rect(0, 0, position.width, position.height);
            Rect[] rects = FillMouseRects(position, count, xCount, elemWidth, elemHeight, margins);
            Vector2 mouse = Event.current.mousePosition;
            int hot = GUIUtility.hotControl;
            bool isEnabled = enabled;
            int hoverIndex = GetButtonGridMouseSelection(rects, count, mouse, hot == id);
            GUIUtility.mouseUsed |= position.Contains(mouse);
            GUIStyle selectedStyle = null;
            for (int i = 0; i < count; i++)
            {
                GUIStyle s = i == 0 ? first : middle;
                if (i == count - 1)
                    s = last;
                if (count == 1)
                    s = style;
                if (i == selected)
                {
                    selectedStyle = s;
                    continue;
                }
                bool isHover = i == hoverIndex && (isEnabled || hot == id) && (hot == id || hot == 0);
                s.Draw(rects[i], contents[i], isHover, hot == id && isEnabled, false, false);
            }
            if (selected >= 0 && selected < count)
            {
                bool isHover = selected == hoverIndex && (isEnabled || hot == id) && (hot == id || hot == 0);
                selectedStyle.Draw(rects[selected], contents[selected], isHover, hot == id, true, false);
            }
            if (hoverIndex >= 0)
                tooltip = contents[hoverIndex].tooltip;
            GUIClip.Pop();
        }

        // The grid's element rectangles, refilled by every press, release and repaint: only its first count
        // entries belong to the current grid.
        static Rect[] s_ButtonGridRects = new Rect[8];

        static Rect[] CalcMouseRects(Rect position, int count, int xCount, float elemWidth, float elemHeight,
                                     GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last, bool addBorders)
        {
            var margins = ButtonGridMargins.Of(style, first, middle, last);
            if (!addBorders)
                return FillMouseRects(position, count, xCount, elemWidth, elemHeight, margins);
            var borders = new RectOffset[count];
            for (int i = 0; i < count; i++)
                borders[i] = (count == 1 ? style : i == 0 ? first : i == count - 1 ? last : middle).margin;
            return FillMouseRects(position, count, xCount, elemWidth, elemHeight, margins, borders);
        }

        // borders: the margin to grow each element by, or null for none (the grid's own calls).
        static Rect[] FillMouseRects(Rect position, int count, int xCount, float elemWidth, float elemHeight,
                                     ButtonGridMargins margins, RectOffset[] borders = null)
        {
            if (s_ButtonGridRects.Length < count)
                s_ButtonGridRects = new Rect[Math.Max(count, s_ButtonGridRects.Length * 2)];
            Rect[] rects = s_ButtonGridRects;
            float x = position.x, y = position.y;
            int column = 0;
            // The right margin of the element just placed: the first one's (the base style's when alone), then
            // a middle one's; the last one's is never needed.
            int currentRight = count > 1 ? margins.firstRight : margins.styleRight;
            for (int i = 0; i < count; i++)
            {
                Rect r = new Rect(x, y, elemWidth, elemHeight);
                if (borders != null)
                    r = borders[i].Add(r);
                r.width = Mathf.Round(r.x + r.width) - Mathf.Round(r.x);
                r.x = Mathf.Round(r.x);
                rects[i] = r;
                x += elemWidth + Math.Max(currentRight, i == count - 2 ? margins.lastLeft : margins.middleLeft);
                currentRight = margins.middleRight;
                if (++column >= xCount)
                {
                    column = 0;
                    y += elemHeight + margins.rowGap;
                    x = position.x;
                }
            }
            return rects;
        }

        // The element under the pointer; else, when asked, the nearest one within about 3162 units.
        static int GetButtonGridMouseSelection(Rect[] rects, int count, Vector2 mousePos, bool findNearest)
        {
            for (int i = 0; i < count; i++)
                if (rects[i].Contains(mousePos))
                    return i;
            if (!findNearest)
                return -1;
            float nearest = 10000000.0f;
            int index = -1;
            for (int i = 0; i < count; i++)
            {
                Rect r = rects[i];
                Vector2 inside = new Vector2(Mathf.Clamp(mousePos.x, r.xMin, r.xMax), Mathf.Clamp(mousePos.y, r.yMin, r.yMax));
                float distance = (mousePos - inside).sqrMagnitude;
                if (distance < nearest)
                {
                    index = i;
                    nearest = distance;
                }
            }
            return index;
        }

        // --- textures ---
        public static void DrawTexture(Rect position, Texture image) { DrawTexture(position, image, ScaleMode.StretchToFill, true, 0); }
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode) { DrawTexture(position, image, scaleMode, true, 0); }
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend) { DrawTexture(position, image, scaleMode, alphaBlend, 0); }
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend, float imageAspect)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            if (image == null)
            {
                Debug.LogWarning("null texture passed to GUI.DrawTexture");
                return;
            }
            if (imageAspect == 0)
                imageAspect = (float)image.width / image.height;
            Rect screen = position, source = new Rect(0, 0, 1, 1);
            if (!ScaledTextureRects(position, scaleMode, imageAspect, ref screen, ref source))
                return;
            var arguments = new Internal_DrawTextureArguments();
            arguments.screenRect = screen;
            arguments.texture = image;
            arguments.sourceRect = source;
            arguments.color = color;
            arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
            Graphics.DrawTexture(ref arguments);
        }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords) { DrawTextureWithTexCoords(position, image, texCoords, true); }
        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords, bool alphaBlend)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            var arguments = new Internal_DrawTextureArguments();
            arguments.screenRect = position;
            arguments.texture = image;
            arguments.sourceRect = texCoords;
            arguments.color = color;
            arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
            Graphics.DrawTexture(ref arguments);
        }

        // False, with both rectangles untouched, for a mode outside the three.
        internal static bool CalculateScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect,
                                                         ref Rect outScreenRect, ref Rect outSourceRect)
        {
            return ScaledTextureRects(position, scaleMode, imageAspect, ref outScreenRect, ref outSourceRect);
        }

        static bool ScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, ref Rect screen, ref Rect source)
        {
            float destAspect = position.width / position.height;
            switch (scaleMode)
            {
            case ScaleMode.StretchToFill:
                screen = position;
                source = new Rect(0, 0, 1, 1);
                return true;
            case ScaleMode.ScaleAndCrop:
                screen = position;
                if (imageAspect < destAspect)
                {
                    float s = imageAspect / destAspect;
                    source = new Rect(0, (1 - s) * 0.5f, 1, s);
                }
                else
                {
                    float s = destAspect / imageAspect;
                    source = new Rect(0.5f - s * 0.5f, 0, s, 1);
                }
                return true;
            case ScaleMode.ScaleToFit:
                source = new Rect(0, 0, 1, 1);
                if (imageAspect < destAspect)
                {
                    float s = imageAspect / destAspect;
                    screen = new Rect(position.x + position.width * (1 - s) * 0.5f, position.y, s * position.width, position.height);
                }
                else
                {
                    float s = destAspect / imageAspect;
                    screen = new Rect(position.x, position.y + position.height * (1 - s) * 0.5f, position.width, s * position.height);
                }
                return true;
            default:
                return false;
            }
        }
    }
}

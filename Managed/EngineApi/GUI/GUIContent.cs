// What a control shows: a text, an image and a tooltip. The shared temporaries carry string and texture
// arguments of controls until the end of the pass.
namespace NorvoEngine
{
    public class GUIContent
    {
        string m_Text = string.Empty;
        Texture m_Image;
        string m_Tooltip = string.Empty;

        static readonly GUIContent s_Text = new GUIContent();
        static readonly GUIContent s_Image = new GUIContent();
        static readonly GUIContent s_TextImage = new GUIContent();
        public static readonly GUIContent none = new GUIContent(string.Empty);

        public GUIContent() { }
        public GUIContent(string text) { m_Text = text; }
        public GUIContent(Texture image) { m_Image = image; }
        public GUIContent(string text, Texture image) { m_Text = text; m_Image = image; }
        public GUIContent(string text, string tooltip) { m_Text = text; m_Tooltip = tooltip; }
        public GUIContent(Texture image, string tooltip) { m_Image = image; m_Tooltip = tooltip; }
        public GUIContent(string text, Texture image, string tooltip) { m_Text = text; m_Image = image; m_Tooltip = tooltip; }
        public GUIContent(GUIContent src) { m_Text = src.m_Text; m_Image = src.m_Image; m_Tooltip = src.m_Tooltip; }

        public string text { get { return m_Text; } set { m_Text = value; } }
        public Texture image { get { return m_Image; } set { m_Image = value; } }
        public string tooltip { get { return m_Tooltip; } set { m_Tooltip = value; } }

        internal int hash { get { return string.IsNullOrEmpty(m_Text) ? 0 : unchecked(m_Text.GetHashCode() * 37); } }

        internal static GUIContent Temp(string text) { s_Text.m_Text = text; return s_Text; }
        internal static GUIContent Temp(Texture image) { s_Image.m_Image = image; return s_Image; }
        internal static GUIContent Temp(string text, Texture image)
        {
            s_TextImage.m_Text = text;
            s_TextImage.m_Image = image;
            return s_TextImage;
        }
        internal static GUIContent[] Temp(string[] texts)
        {
            var contents = new GUIContent[texts.Length];
            for (int i = 0; i < texts.Length; i++)
                contents[i] = new GUIContent(texts[i]);
            return contents;
        }
        internal static GUIContent[] Temp(Texture[] images)
        {
            var contents = new GUIContent[images.Length];
            for (int i = 0; i < images.Length; i++)
                contents[i] = new GUIContent(images[i]);
            return contents;
        }

        // The array overloads of the toolbars and grids, GUI's and GUILayout's: one shared array per length,
        // refilled by every call, so a toolbar drawn each frame allocates nothing. Nothing keeps the array past
        // the call: the layout measures a toolbar's or a grid's contents while the control asks for its
        // rectangle.
        const int kMaxTempArrayLength = 16;
        static readonly GUIContent[][] s_TempArrays = new GUIContent[kMaxTempArrayLength + 1][];

        static GUIContent[] TempArrayOfLength(int length)
        {
            GUIContent[] contents = s_TempArrays[length];
            if (contents == null)
            {
                contents = new GUIContent[length];
                for (int i = 0; i < length; i++)
                    contents[i] = new GUIContent();
                s_TempArrays[length] = contents;
            }
            return contents;
        }

        internal static GUIContent[] TempArray(string[] texts)
        {
            if (texts.Length > kMaxTempArrayLength)
                return Temp(texts);
            GUIContent[] contents = TempArrayOfLength(texts.Length);
            for (int i = 0; i < texts.Length; i++)
            {
                contents[i].m_Text = texts[i];
                contents[i].m_Image = null;
                contents[i].m_Tooltip = string.Empty;
            }
            return contents;
        }

        internal static GUIContent[] TempArray(Texture[] images)
        {
            if (images.Length > kMaxTempArrayLength)
                return Temp(images);
            GUIContent[] contents = TempArrayOfLength(images.Length);
            for (int i = 0; i < images.Length; i++)
            {
                contents[i].m_Text = string.Empty;
                contents[i].m_Image = images[i];
                contents[i].m_Tooltip = string.Empty;
            }
            return contents;
        }

        internal static void ClearStaticCache()
        {
            s_Text.m_Text = null;
            s_Image.m_Image = null;
            s_TextImage.m_Text = null;
            s_TextImage.m_Image = null;
        }
    }
}

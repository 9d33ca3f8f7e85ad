using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Fills the text mesh on its object with a text from the language tables and styles it for the
    // language (font, spacing, wrap width, scale, colour); follows language switches while enabled.
    public class LocalizedTextMesh : MonoBehaviour
    {
        public const string kFontPrefix = "Fonts/";
        public const LanguageCode kFallbackLanguage = LanguageCode.EN;

        public List<LanguageTextStyle> styles = new List<LanguageTextStyle>();
        public string textKey;
        public string tableName;
        public sp2dTextMesh textMesh;
        public string[] fontNames = (string[])kDefaultFontNames.Clone();
        public LanguageCode currentLanguage;
        public bool applyColour;
        public bool keepCase;
        public bool keepText;
        public bool started;

        // Entry 0 is "keep the font"; the others are the game's font resources. Built once: every text
        // made (a pooled number, a popup) takes its own copy of the list, not new names.
        static readonly string[] kDefaultFontNames = DefaultFontNames();

        static string[] DefaultFontNames()
        {
            var names = new string[39];
            names[0] = "";
            for (int i = 1; i < names.Length; i++)
                names[i] = "TextFont" + i.ToString("00");
            return names;
        }

        void Start()
        {
            if (!started)
                Refresh(true);
            if (!textMesh)
                textMesh = GetComponent<sp2dTextMesh>();
            if (keepText || !textMesh || string.IsNullOrEmpty(textKey))
                return;
            SetMeshText(LookUp());
            textMesh.CommitAllPending();
        }

        void OnEnable() { Refresh(true); }

        // Sent by the language service to every object after a switch; a disabled component keeps still.
        public void OnLanguageChanged()
        {
            if (isActiveAndEnabled)
                Refresh(true);
        }

        public void RefreshForStyleLanguage() { Refresh(false); }

        public void Refresh(bool useCurrentLanguage)
        {
            started = true;
            if (useCurrentLanguage)
            {
                currentLanguage = Language.GetCurrentLanguage();
                if (!textMesh)
                    textMesh = GetComponent<sp2dTextMesh>();
            }
            LanguageTextStyle style = StyleFor(currentLanguage);
            if (!useCurrentLanguage && style != null)
            {
                Language.SwitchLanguage(style.languageCode);
                currentLanguage = style.languageCode;
            }
            if (!textMesh)
                return;
            int fontIndex = style != null ? style.fontIndex : 0;
            if (fontIndex != 0 && !ApplyFont(fontIndex))
                return;
            if (style == null)
                Debug.LogError("LocalizedTextMesh: no style for language " + (int)currentLanguage + " on " + name);
            else
                ApplyStyle(style);
            // A key without a table is in the default table, as at the start: a language switch refills it too.
            if (!keepText && !string.IsNullOrEmpty(textKey))
                SetMeshText(LookUp());
            textMesh.CommitAllPending();
        }

        string LookUp() { return string.IsNullOrEmpty(tableName) ? Language.GetText(textKey) : Language.GetText(textKey, tableName); }

        LanguageTextStyle StyleFor(LanguageCode code)
        {
            foreach (LanguageTextStyle style in styles)
                if (style != null && style.languageCode == code)
                    return style;
            return null;
        }

        bool ApplyFont(int fontIndex)
        {
            if (fontNames == null || fontIndex < 0 || fontIndex >= fontNames.Length)
            {
                Debug.LogError("LocalizedTextMesh: font index " + fontIndex + " is beyond the font list on " + name);
                return false;
            }
            var loaded = Resources.Load(FontPath(fontNames[fontIndex])) as GameObject;
            sp2dBitmapFont font = loaded ? loaded.GetComponent<sp2dBitmapFont>() : null;
            if (font)
                textMesh.SetFont(font);
            else
                Debug.LogError("LocalizedTextMesh: no font " + kFontPrefix + fontNames[fontIndex] + " for " + name);
            return true;
        }

        // Each font's resource path made once (main thread only): texts restyled as they show ask for it
        // again and again.
        static readonly Dictionary<string, string> fontPaths = new Dictionary<string, string>();

        static string FontPath(string fontName)
        {
            if (fontName == null)
                return kFontPrefix;
            string path;
            if (!fontPaths.TryGetValue(fontName, out path))
            {
                path = kFontPrefix + fontName;
                fontPaths.Add(fontName, path);
            }
            return path;
        }

        void ApplyStyle(LanguageTextStyle style)
        {
            LanguageTextStyle fallback = StyleFor(kFallbackLanguage);
            textMesh.SetLineSpacing(style.lineSpacing);
            textMesh.SetCharacterSpacing(style.spacing);
            int wrapWidth = style.wrapWidth <= 0 && fallback != null ? fallback.wrapWidth : style.wrapWidth;
            textMesh.SetWrapWidth(wrapWidth);
            Vector3 scale = style.scale == Vector3.zero && fallback != null ? fallback.scale : style.scale;
            textMesh.SetScale(scale);
            if (applyColour)
                textMesh.SetColor(style.colour);
        }

        // An empty text leaves the mesh as it is.
        void SetMeshText(string text)
        {
            if (string.IsNullOrEmpty(text))
                return;
            textMesh.SetText(keepCase ? text : text.ToUpperInvariant());
        }
    }
}

using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    // Lays a string out with a font into vertices, characters and lines. A request equal to the last one
    // (same string, Equal settings) costs two comparisons: layout code asks every frame. Main thread only;
    // the native record is freed by Dispose or the finalizer.
    public sealed class TextGenerator : IDisposable
    {
        internal IntPtr nativeGenerator;
        string lastString;
        TextGenerationSettings lastSettings; // as the caller passed them, before validation
        bool hasGenerated;
        bool lastValid;
        readonly List<UIVertex> vertexList;
        readonly List<UICharInfo> characterList;
        readonly List<UILineInfo> lineList;
        bool vertsCached, charactersCached, linesCached;

        public TextGenerator() : this(50) { }

        public TextGenerator(int initialCapacity)
        {
            vertexList = new List<UIVertex>((initialCapacity + 1) * 4);
            characterList = new List<UICharInfo>(initialCapacity + 1);
            lineList = new List<UILineInfo>(20);
            Init();
        }

        ~TextGenerator() { ((IDisposable)this).Dispose(); }

        public void Dispose() { Dispose_cpp(); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Dispose_cpp();

        public void Invalidate() { hasGenerated = false; }

        public bool Populate(string str, TextGenerationSettings settings)
        {
            if (hasGenerated && string.Equals(str, lastString, StringComparison.Ordinal) && settings.Equals(lastSettings))
                return lastValid;
            return PopulateAlways(str, settings);
        }

        bool PopulateAlways(string str, TextGenerationSettings settings)
        {
            lastString = str;
            hasGenerated = true;
            vertsCached = charactersCached = linesCached = false;
            lastSettings = settings;
            TextGenerationSettings valid = ValidatedSettings(settings);
            lastValid = Populate_Internal(str, valid.font, valid.color, valid.fontSize, valid.lineSpacing,
                                          valid.fontStyle, valid.richText, valid.bestFit, valid.bestFitMinSize,
                                          valid.bestFitMaxSize, valid.verticalOverflow, valid.horizontalOverflow,
                                          valid.measureExtents, valid.anchor, valid.extents.x, valid.extents.y,
                                          valid.pivot.x, valid.pivot.y, valid.generateBeyondExtents);
            return lastValid;
        }

        // Size, style and best-fit overrides need a dynamic font; other fonts lay out at their own.
        TextGenerationSettings ValidatedSettings(TextGenerationSettings settings)
        {
            if (settings.font != null && settings.font.dynamic)
                return settings;
            if (settings.fontSize != 0 || settings.fontStyle != FontStyle.Normal)
            {
                Debug.LogWarning("Font size and style overrides are only supported for dynamic fonts.");
                settings.fontSize = 0;
                settings.fontStyle = FontStyle.Normal;
            }
            if (settings.bestFit)
            {
                Debug.LogWarning("Best fit is only supported for dynamic fonts.");
                settings.bestFit = false;
            }
            return settings;
        }

        bool Populate_Internal(string str, Font font, Color color, int fontSize, float lineSpacing, FontStyle style,
                               bool richText, bool bestFit, int bestFitMinSize, int bestFitMaxSize,
                               int verticalOverflow, int horizontalOverflow, bool measureExtents, TextAnchor anchor,
                               float extentsX, float extentsY, float pivotX, float pivotY, bool generateBeyondExtents)
        {
            return Populate_Internal_cpp(str, font, color, fontSize, lineSpacing, (int)style, richText, bestFit,
                                         bestFitMinSize, bestFitMaxSize, verticalOverflow, horizontalOverflow,
                                         measureExtents, (int)anchor, extentsX, extentsY, pivotX, pivotY,
                                         generateBeyondExtents);
        }

        bool Populate_Internal_cpp(string str, Font font, Color color, int fontSize, float lineSpacing, int style,
                                   bool richText, bool bestFit, int bestFitMinSize, int bestFitMaxSize,
                                   int verticalOverflow, int horizontalOverflow, bool measureExtents, int anchor,
                                   float extentsX, float extentsY, float pivotX, float pivotY,
                                   bool generateBeyondExtents)
        {
            return INTERNAL_CALL_Populate_Internal_cpp(this, str, font, ref color, fontSize, lineSpacing, style,
                                                       richText, bestFit, bestFitMinSize, bestFitMaxSize,
                                                       verticalOverflow, horizontalOverflow, measureExtents, anchor,
                                                       extentsX, extentsY, pivotX, pivotY, generateBeyondExtents);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool INTERNAL_CALL_Populate_Internal_cpp(TextGenerator self, string str, Font font,
                                                               ref Color color, int fontSize, float lineSpacing,
                                                               int style, bool richText, bool bestFit,
                                                               int bestFitMinSize, int bestFitMaxSize,
                                                               int verticalOverflow, int horizontalOverflow,
                                                               bool measureExtents, int anchor, float extentsX,
                                                               float extentsY, float pivotX, float pivotY,
                                                               bool generateBeyondExtents);

        public float GetPreferredWidth(string str, TextGenerationSettings settings)
        {
            settings.horizontalOverflow = 1;
            settings.verticalOverflow = 1;
            settings.measureExtents = true;
            Populate(str, settings);
            return rectExtents.width;
        }

        // Wrapping stays as the caller set it: the height of the wrapped text.
        public float GetPreferredHeight(string str, TextGenerationSettings settings)
        {
            settings.verticalOverflow = 1;
            settings.measureExtents = true;
            Populate(str, settings);
            return rectExtents.height;
        }

        public IList<UIVertex> verts
        {
            get
            {
                if (!vertsCached)
                {
                    GetVertices(vertexList);
                    vertsCached = true;
                }
                return vertexList;
            }
        }

        public IList<UICharInfo> characters
        {
            get
            {
                if (!charactersCached)
                {
                    GetCharacters(characterList);
                    charactersCached = true;
                }
                return characterList;
            }
        }

        public IList<UILineInfo> lines
        {
            get
            {
                if (!linesCached)
                {
                    GetLines(lineList);
                    linesCached = true;
                }
                return lineList;
            }
        }

        public void GetVertices(List<UIVertex> vertices) { GetVerticesInternal(vertices); }
        public void GetCharacters(List<UICharInfo> characters) { GetCharactersInternal(characters); }
        public void GetLines(List<UILineInfo> lines) { GetLinesInternal(lines); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void GetVerticesInternal(object vertices);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void GetCharactersInternal(object characters);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void GetLinesInternal(object lines);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern UIVertex[] GetVerticesArray();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern UICharInfo[] GetCharactersArray();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern UILineInfo[] GetLinesArray();

        public Rect rectExtents
        {
            get
            {
                Rect rect;
                INTERNAL_get_rectExtents(out rect);
                return rect;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_rectExtents(out Rect rect);

        public extern int vertexCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int characterCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int lineCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int fontSizeUsedForBestFit { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public int characterCountVisible
        {
            get
            {
                if (string.IsNullOrEmpty(lastString))
                    return 0;
                return Mathf.Min(lastString.Length, Mathf.Max(0, (vertexCount - 4) / 4));
            }
        }
    }
}

// A style's font. Beside the text generator: both need the font class.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public partial class GUIStyle
    {
        // Only held: it keeps the font's wrapper alive while the native style refers to the font.
#pragma warning disable 414
        Font m_FontInternal;
#pragma warning restore 414

        public Font font
        {
            get { return GetFontInternal(); }
            set { SetFontInternal(value); m_FontInternal = value; }
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void SetFontInternal(Font value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern Font GetFontInternal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDefaultFont(Font font);

        // After loading: the cached font and backgrounds follow the native record.
        internal void RefreshObjectReferences()
        {
            m_FontInternal = GetFontInternal();
            normal.RefreshBackground();
            hover.RefreshBackground();
            active.RefreshBackground();
            focused.RefreshBackground();
            onNormal.RefreshBackground();
            onHover.RefreshBackground();
            onActive.RefreshBackground();
            onFocused.RefreshBackground();
        }
    }
}

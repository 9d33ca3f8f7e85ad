// A font asset: a character table over a font texture, or for a dynamic font a font file whose glyphs
// are rendered into the texture as text asks for them. Scripts may make empty fonts, ask for
// characters ahead of drawing, read glyph records and hear when a dynamic font rebuilt its texture
// (every glyph's uv then changes).
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed partial class Font : Object
    {
        public delegate void FontTextureRebuildCallback();

        FontTextureRebuildCallback m_FontTextureRebuildCallback;

        public Font() { Internal_CreateFont(this, null); }
        public Font(string name) { Internal_CreateFont(this, name); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_CreateFont(Font self, string name);

        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The fonts tried, in order, for characters this one lacks.
        public extern string[] fontNames
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // A copy of the character table; assigning replaces it.
        public extern CharacterInfo[] characterInfo
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool dynamic { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int fontSize { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasCharacter(char c);

        public event FontTextureRebuildCallback textureRebuildCallback
        {
            add
            {
                m_FontTextureRebuildCallback =
                    (FontTextureRebuildCallback)Delegate.Combine(m_FontTextureRebuildCallback, value);
            }
            remove
            {
                m_FontTextureRebuildCallback =
                    (FontTextureRebuildCallback)Delegate.Remove(m_FontTextureRebuildCallback, value);
            }
        }

        // Plain access to the callback field under the accessor names scripts compiled against a
        // property of this name call; the event above combines into the same field.
        public FontTextureRebuildCallback get_textureRebuildCallback() { return m_FontTextureRebuildCallback; }
        public void set_textureRebuildCallback(FontTextureRebuildCallback value) { m_FontTextureRebuildCallback = value; }

        // The native font calls this after rebuilding its texture.
        static void InvokeTextureRebuilt_Internal(Font font)
        {
            FontTextureRebuildCallback callback = font.m_FontTextureRebuildCallback;
            if (callback != null)
                callback();
        }

        public void RequestCharactersInTexture(string characters) { RequestCharactersInTexture(characters, 0); }

        public void RequestCharactersInTexture(string characters, int size)
        {
            RequestCharactersInTexture(characters, size, FontStyle.Normal);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RequestCharactersInTexture(string characters, int size, FontStyle style);

        public bool GetCharacterInfo(char ch, out CharacterInfo info) { return GetCharacterInfo(ch, out info, 0); }

        public bool GetCharacterInfo(char ch, out CharacterInfo info, int size)
        {
            return GetCharacterInfo(ch, out info, size, FontStyle.Normal);
        }

        // False, with info as it was, when the character is not in the texture at that size and style.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool GetCharacterInfo(char ch, out CharacterInfo info, int size, FontStyle style);

        // Four vertices per character and four more for the cursor.
        public static int MaxVertexCountForString(string str) { return str.Length * 4 + 4; }
    }
}

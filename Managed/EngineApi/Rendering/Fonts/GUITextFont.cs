// GUIText's font, apart from the rest of the class because it names the font class, which the
// scripting bridge's own test engine assembly lacks.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed partial class GUIText
    {
        public extern Font font
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}

// An event of an animation clip. An event handed to a script's event function borrows the clip's record
// for the length of the call; afterwards its pointer is cleared.
using System;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AnimationEvent
    {
        internal IntPtr m_Ptr;
    }
}

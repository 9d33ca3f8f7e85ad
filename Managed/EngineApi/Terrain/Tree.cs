// A tree placed on its own (outside a terrain): its renderer takes the wind each frame.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Tree : Component
    {
        // The data the tree was made from; trees made at run time carry none.
        public extern Object data
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}

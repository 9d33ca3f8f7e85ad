// An ICMP echo to an address, measured on the network manager's ping worker: poll isDone, then read
// time (milliseconds; -1 when the address did not answer within a second or could not be pinged).
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Ping
    {
        // The native ping; cleared when it is destroyed.
#pragma warning disable 649
        internal IntPtr m_Ptr;
#pragma warning restore 649

        [MethodImpl(MethodImplOptions.InternalCall)] public extern Ping(string address);

        ~Ping() { DestroyPing(); }

        [MethodImpl(MethodImplOptions.InternalCall)] public extern void DestroyPing();

        public extern bool isDone { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int time { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern string ip { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}

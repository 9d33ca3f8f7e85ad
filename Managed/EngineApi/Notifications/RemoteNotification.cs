// A push notification the application received. The engine makes these; the content is read-only.
using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class RemoteNotification
    {
        internal IntPtr m_Ptr;

        RemoteNotification() { }

        ~RemoteNotification()
        {
            if (m_Ptr != IntPtr.Zero)
                Destroy();
        }

        public extern string alertBody { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool hasAction { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int applicationIconBadgeNumber { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern string soundName { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Every top-level entry of the payload other than "aps".
        public extern IDictionary userInfo { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Destroy();
    }
}

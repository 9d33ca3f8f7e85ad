// Device facts of the handheld, the flag that keeps a file out of the device backup, and wrappers of
// the platform's error and notification objects that plug-ins hand to scripts.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    public sealed class iPhone
    {
        public static extern iPhoneGeneration generation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string vendorIdentifier { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string advertisingIdentifier { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool advertisingTrackingEnabled { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetNoBackupFlag(string path);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetNoBackupFlag(string path);

        // Each wrapper holds one reference to its platform object, given back by the finalizer.
        public sealed class NSError
        {
            readonly IntPtr m_Ptr;

            NSError(IntPtr ptr)
            {
                m_Ptr = ptr;
                NorvoNSObject_RetainObject(ptr);
            }

            ~NSError() { NorvoNSObject_ReleaseObject(m_Ptr); }

            public static NSError CreateNSError(IntPtr nsError)
            {
                return nsError == IntPtr.Zero ? null : new NSError(nsError);
            }

            public int code { get { return NorvoNSError_Code(m_Ptr); } }
            public string description { get { return Marshal.PtrToStringAnsi(NorvoNSError_Description(m_Ptr)); } }
            public string reason { get { return Marshal.PtrToStringAnsi(NorvoNSError_Reason(m_Ptr)); } }

            [DllImport("__Internal")]
            static extern IntPtr NorvoNSObject_RetainObject(IntPtr obj);
            [DllImport("__Internal")]
            static extern void NorvoNSObject_ReleaseObject(IntPtr obj);
            [DllImport("__Internal")]
            static extern int NorvoNSError_Code(IntPtr error);
            [DllImport("__Internal")]
            static extern IntPtr NorvoNSError_Description(IntPtr error);
            [DllImport("__Internal")]
            static extern IntPtr NorvoNSError_Reason(IntPtr error);
        }

        public sealed class NSNotification
        {
            readonly IntPtr m_Ptr;

            NSNotification(IntPtr ptr)
            {
                m_Ptr = ptr;
                NorvoNSObject_RetainObject(ptr);
            }

            ~NSNotification() { NorvoNSObject_ReleaseObject(m_Ptr); }

            public static NSNotification CreateNSNotification(IntPtr nsNotification)
            {
                return nsNotification == IntPtr.Zero ? null : new NSNotification(nsNotification);
            }

            public string name { get { return Marshal.PtrToStringAnsi(NorvoNSNotification_Name(m_Ptr)); } }

            [DllImport("__Internal")]
            static extern IntPtr NorvoNSObject_RetainObject(IntPtr obj);
            [DllImport("__Internal")]
            static extern void NorvoNSObject_ReleaseObject(IntPtr obj);
            [DllImport("__Internal")]
            static extern IntPtr NorvoNSNotification_Name(IntPtr notification);
        }
    }
}

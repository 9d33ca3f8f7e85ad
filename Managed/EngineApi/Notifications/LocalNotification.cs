// A local notification to schedule, or one the application received. Its content lives in the
// native notification this object holds; the finaliser releases it. Fire dates cross as seconds
// since 2001-01-01 00:00 UTC and read back as UTC date-times, so writing a date read back keeps it.
using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class LocalNotification
    {
        internal IntPtr m_Ptr;

        static readonly long m_NSReferenceDateTicks = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc).Ticks;

        public LocalNotification()
        {
            InitWrapper();
        }

        ~LocalNotification()
        {
            if (m_Ptr != IntPtr.Zero)
                Destroy();
        }

        public DateTime fireDate
        {
            get { return new DateTime((long)(GetFireDate() * 10000000.0) + m_NSReferenceDateTicks, DateTimeKind.Utc); }
            set { SetFireDate((value.ToUniversalTime().Ticks - m_NSReferenceDateTicks) / 10000000.0); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern double GetFireDate();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void SetFireDate(double seconds);

        // Null lets the fire date follow the device's time zone.
        public extern string timeZone
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern CalendarUnit repeatInterval
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // A value outside the enumeration is ignored.
        public extern CalendarIdentifier repeatCalendar
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern string alertBody
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern string alertAction
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool hasAction
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern string alertLaunchImage
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int applicationIconBadgeNumber
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern string soundName
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern string defaultSoundName { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Keys are strings; values strings, numbers, booleans, dates, byte lists, lists and
        // dictionaries of these. Any other kind raises NorvoException.
        public extern IDictionary userInfo
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Destroy();
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void InitWrapper();
    }
}

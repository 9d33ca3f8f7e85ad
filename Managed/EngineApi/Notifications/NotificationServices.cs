// Registration for notifications, scheduling local ones, the notifications received while the game
// ran (kept until cleared) and the push registration's device token or error.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class NotificationServices
    {
        public static extern int localNotificationCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Null, with an error, for an index outside 0 .. localNotificationCount - 1.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern LocalNotification GetLocalNotification(int index);

        public static LocalNotification[] localNotifications
        {
            get
            {
                int count = localNotificationCount;
                LocalNotification[] notifications = new LocalNotification[count];
                for (int i = 0; i < count; ++i)
                    notifications[i] = GetLocalNotification(i);
                return notifications;
            }
        }

        public static extern int remoteNotificationCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern RemoteNotification GetRemoteNotification(int index);

        public static RemoteNotification[] remoteNotifications
        {
            get
            {
                int count = remoteNotificationCount;
                RemoteNotification[] notifications = new RemoteNotification[count];
                for (int i = 0; i < count; ++i)
                    notifications[i] = GetRemoteNotification(i);
                return notifications;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ScheduleLocalNotification(LocalNotification notification);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void PresentLocalNotificationNow(LocalNotification notification);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelLocalNotification(LocalNotification notification);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelAllLocalNotifications();

        public static extern LocalNotification[] scheduledLocalNotifications { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLocalNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearRemoteNotifications();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RegisterForLocalNotificationTypes(LocalNotificationType notificationTypes);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RegisterForRemoteNotificationTypes(RemoteNotificationType notificationTypes);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnregisterForRemoteNotifications();

        public static extern RemoteNotificationType enabledRemoteNotificationTypes { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Null until a push registration succeeded.
        public static extern byte[] deviceToken { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern string registrationError { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}

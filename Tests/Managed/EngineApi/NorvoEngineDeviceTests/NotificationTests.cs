using System;
using System.Collections;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class NotificationTests
    {
        static readonly DateTime kReference = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        [SetUp]
        public void StartEmpty()
        {
            NotificationServices.CancelAllLocalNotifications();
            NotificationServices.ClearLocalNotifications();
            NotificationServices.ClearRemoteNotifications();
            NotificationServices.UnregisterForRemoteNotifications();
        }

        static void SetNativeFireDate(LocalNotification notification, double seconds)
        {
            typeof(LocalNotification).GetMethod("SetFireDate", BindingFlags.NonPublic | BindingFlags.Instance)
                .Invoke(notification, new object[] { seconds });
        }

        [Test]
        public void FireDatesCrossAsSecondsSinceTheReferenceAndReadBackAsUtc()
        {
            var notification = new LocalNotification();
            notification.fireDate = kReference;
            Assert.AreEqual(kReference, notification.fireDate);

            SetNativeFireDate(notification, 86400.5);
            Assert.AreEqual(kReference.AddDays(1).AddMilliseconds(500), notification.fireDate);
            SetNativeFireDate(notification, -0.00000005);
            Assert.AreEqual(kReference.Ticks, notification.fireDate.Ticks, "truncated toward zero");

            // Writing back what was read must not shift it by the machine's zone offset.
            var when = new DateTime(2030, 6, 15, 12, 30, 0, DateTimeKind.Utc);
            notification.fireDate = when;
            DateTime read = notification.fireDate;
            Assert.AreEqual(DateTimeKind.Utc, read.Kind);
            notification.fireDate = read;
            Assert.AreEqual(when, notification.fireDate);
        }

        [Test]
        public void TextsClearWithNullAndTheCalendarIgnoresValuesOutsideItsTable()
        {
            var notification = new LocalNotification();
            notification.alertBody = "Come back";
            Assert.AreEqual("Come back", notification.alertBody);
            notification.alertBody = null;
            Assert.IsNull(notification.alertBody);
            Assert.IsNull(notification.timeZone);

            notification.repeatCalendar = CalendarIdentifier.HebrewCalendar;
            notification.repeatCalendar = (CalendarIdentifier)11;
            Assert.AreEqual(CalendarIdentifier.HebrewCalendar, notification.repeatCalendar);
            notification.repeatInterval = CalendarUnit.Week;
            Assert.AreEqual(CalendarUnit.Week, notification.repeatInterval);
            Assert.IsNotEmpty(LocalNotification.defaultSoundName);
        }

        [Test]
        public void UserInfoRoundTripsEveryKindItKnows()
        {
            var nested = new Hashtable();
            nested["inner"] = "yes";
            var info = new Hashtable();
            info["text"] = "hello";
            info["int"] = 42;
            info["long"] = 4294967295L;
            info["float"] = 1.5f;
            info["double"] = 0.25;
            info["flag"] = true;
            info["date"] = new DateTime(2020, 2, 29, 8, 0, 0, DateTimeKind.Utc);
            info["bytes"] = new ArrayList { (byte)1, (byte)255 };
            info["list"] = new ArrayList { "a", 2 };
            info["dict"] = nested;
            info["dropped"] = null;

            var notification = new LocalNotification();
            notification.userInfo = info;
            IDictionary back = notification.userInfo;

            Assert.AreEqual(10, back.Count, "null values are left out");
            Assert.AreEqual("hello", back["text"]);
            Assert.AreEqual(42, back["int"]);
            Assert.AreEqual(4294967295L, back["long"]);
            Assert.AreEqual(1.5f, back["float"]);
            Assert.AreEqual(0.25, back["double"]);
            Assert.AreEqual(true, back["flag"]);
            Assert.AreEqual(new DateTime(2020, 2, 29, 8, 0, 0).Ticks, ((DateTime)back["date"]).Ticks);
            CollectionAssert.AreEqual(new object[] { (byte)1, (byte)255 }, (ArrayList)back["bytes"]);
            CollectionAssert.AreEqual(new object[] { "a", 2 }, (ArrayList)back["list"]);
            Assert.AreEqual("yes", ((IDictionary)back["dict"])["inner"]);
        }

        public static readonly object[] kUnconvertible =
        {
            new object[] { 7, "a key that is no string" },
            new object[] { "value", new object() },
            new object[] { "bytes", new ArrayList { (byte)1, "not a byte" } },
            new object[] { "nested", new ArrayList { new Hashtable { { "deep", new Version(1, 0) } } } },
        };

        [TestCaseSource("kUnconvertible")]
        public void AnUnknownKeyOrValueRaisesAndKeepsTheOldUserInfo(object key, object value)
        {
            var notification = new LocalNotification();
            notification.userInfo = new Hashtable { { "kept", 1 } };
            var thrown = Assert.Throws<NorvoException>(() => notification.userInfo = new Hashtable { { key, value } });
            Assert.AreEqual("Invalid key/value type.", thrown.Message);
            Assert.AreEqual(1, notification.userInfo["kept"]);
        }

        [Test]
        public void ScheduledNotificationsAreListedAndCancelled()
        {
            var first = new LocalNotification { alertBody = "first", fireDate = DateTime.UtcNow.AddHours(1) };
            var second = new LocalNotification { alertBody = "second", fireDate = DateTime.UtcNow.AddHours(2) };
            NotificationServices.ScheduleLocalNotification(second);
            NotificationServices.ScheduleLocalNotification(first);
            LocalNotification[] scheduled = NotificationServices.scheduledLocalNotifications;
            Assert.AreEqual(new[] { "first", "second" }, Array.ConvertAll(scheduled, n => n.alertBody));

            NotificationServices.CancelLocalNotification(first);
            Assert.AreEqual(1, NotificationServices.scheduledLocalNotifications.Length);
            NotificationServices.CancelAllLocalNotifications();
            Assert.AreEqual(0, NotificationServices.scheduledLocalNotifications.Length);
        }

        [Test]
        public void APresentedNotificationIsReceivedAndIndexesOutsideTheListRaise()
        {
            Assert.AreEqual(0, NotificationServices.localNotifications.Length);
            Assert.AreEqual(0, NotificationServices.remoteNotifications.Length);
            NotificationServices.PresentLocalNotificationNow(new LocalNotification { alertBody = "now" });
            Assert.AreEqual(1, NotificationServices.localNotificationCount);
            Assert.AreEqual("now", NotificationServices.localNotifications[0].alertBody);

            foreach (int index in new[] { -1, 1 })
            {
                var thrown = Assert.Throws<NorvoException>(() => NotificationServices.GetLocalNotification(index));
                Assert.AreEqual("Index out of bounds.", thrown.Message);
            }
            Assert.Throws<NorvoException>(() => NotificationServices.GetRemoteNotification(0));
            Assert.Throws<NullReferenceException>(() => NotificationServices.ScheduleLocalNotification(null));
        }

        [Test]
        public void RegistrationHasNoTokenUntilThePlatformSendsOne()
        {
            Assert.IsNull(NotificationServices.deviceToken);
            Assert.IsNull(NotificationServices.registrationError);
            LogCapture.Start();
            NotificationServices.RegisterForRemoteNotificationTypes(RemoteNotificationType.Sound | RemoteNotificationType.Badge);
            NotificationServices.RegisterForLocalNotificationTypes(LocalNotificationType.Alert | LocalNotificationType.Badge | LocalNotificationType.Sound);
            StringAssert.Contains("were requested with different notification types", LogCapture.Stop());
            Assert.AreEqual((RemoteNotificationType)7, NotificationServices.enabledRemoteNotificationTypes);
            Assert.IsNull(NotificationServices.deviceToken);
        }
    }
}

// Crash reports kept on the device, oldest first; read once, then kept until removed.
using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class CrashReport
    {
        static List<CrashReport> internalReports;
        static object reportsLock = new object();

        readonly string id;
        public readonly DateTime time;
        public readonly string text;

        CrashReport(string id, DateTime time, string text)
        {
            this.id = id;
            this.time = time;
            this.text = text;
        }

        static void PopulateReports()
        {
            lock (reportsLock)
            {
                if (internalReports != null)
                    return;
                string[] ids = GetReports();
                internalReports = new List<CrashReport>(ids.Length);
                foreach (string id in ids)
                {
                    double seconds;
                    string text = GetReportData(id, out seconds);
                    // A report that does not parse has been reported natively and is left out.
                    if (text == null)
                        continue;
                    DateTime time = new DateTime(1970, 1, 1, 0, 0, 0).AddSeconds(seconds);
                    internalReports.Add(new CrashReport(id, time, text));
                }
                internalReports.Sort((a, b) => a.time.Ticks.CompareTo(b.time.Ticks));
            }
        }

        public static CrashReport[] reports
        {
            get
            {
                PopulateReports();
                lock (reportsLock)
                    return internalReports.ToArray();
            }
        }

        public static CrashReport lastReport
        {
            get
            {
                PopulateReports();
                lock (reportsLock)
                    return internalReports.Count > 0 ? internalReports[internalReports.Count - 1] : null;
            }
        }

        public static void RemoveAll()
        {
            foreach (CrashReport report in reports)
                report.Remove();
        }

        public void Remove()
        {
            if (RemoveReport(id))
                lock (reportsLock)
                    internalReports.Remove(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string[] GetReports();

        static string GetReportData(string id, out double secondsSince1970)
        {
            string text = null;
            secondsSince1970 = 0.0;
            GetReportData(id, out secondsSince1970, out text);
            return text;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetReportData(string id, out double secondsSince1970, out string text);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool RemoveReport(string id);
    }
}

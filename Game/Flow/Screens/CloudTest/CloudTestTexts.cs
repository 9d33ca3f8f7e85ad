using System;
using System.Collections.Generic;
using System.Text;
using Persistence.Cloud;

namespace Flow
{
    // The test data and fixed words of the cloud test screens, and how an outcome reads.
    public static class CloudTestTexts
    {
        public const string Document = "nimbex-test.txt";
        public const string DocumentCopy = "nimbex-test-copy.txt";
        public const string Directory = "nimbex-test-folder";
        public const string DirectoryCopy = "nimbex-test-folder-copy";
        public const string FirstText = "Hello from the first write button";
        public const string SecondText = "Hello from the second write button";

        public const string Succeeded = "Succeeded";
        public const string Failed = "Failed";
        public const string Yes = "yes";
        public const string No = "no";
        public const string ErrorSeparator = " - error ";
        public const string ProgressPrefix = "Progress: ";
        public const string CurrentMark = " (current)";
        public const string Conflicting = "conflicting versions";
        public const string NotConflicting = "no conflict";
        public const string CheckFailedPrefix = "check failed: ";
        public const string ListingSucceeded = "Listing succeeded";
        public const string ListingFailed = "Listing failed";
        public const string UnsafeName = "refused a name that is no plain file name: ";

        public static string Date(DateTime date) { return date.ToString("yyyy-MM-dd HH:mm:ss"); }

        public static string Utf8(object bytes) { return bytes is byte[] ? Encoding.UTF8.GetString((byte[])bytes) : ""; }

        // Success or failure, the result when there is one, then the error code's name when given.
        public static string Outcome(NimbexDocumentOperation operation)
        {
            var text = new StringBuilder(operation.success ? Succeeded : Failed);
            string result = Result(operation.result);
            if (result.Length > 0)
                text.Append(' ').Append(result);
            if (operation.error != null)
                text.Append(ErrorSeparator).Append(operation.error.Value.ToString());
            return text.ToString();
        }

        static string Result(object result)
        {
            if (result is bool)
                return (bool)result ? Yes : No;
            if (result is DateTime)
                return Date((DateTime)result);
            if (result is byte[])
                return Utf8(result);
            var names = result as string[];
            return names != null ? string.Join(" ", names) : "";
        }

        // One line per version, numbered from 1: its date, marked when it is the current one.
        public static string Versions(NimbexDocumentVersions versions)
        {
            var lines = new List<string>();
            NimbexDocumentVersion[] all = versions.versions ?? new NimbexDocumentVersion[0];
            for (int i = 0; i < all.Length; ++i)
                lines.Add((i + 1) + " " + Date(all[i].modificationDate) + (IsCurrent(all[i]) ? CurrentMark : ""));
            return string.Join("\n", lines.ToArray());
        }

        // The version the document holds now is the one that is not a conflict version.
        public static bool IsCurrent(NimbexDocumentVersion version) { return !version.isConflict; }
    }
}

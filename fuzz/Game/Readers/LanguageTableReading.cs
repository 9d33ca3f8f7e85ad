using System;
using System.Collections.Generic;
using Flow;
using NorvoTests;

namespace NorvoFuzz
{
    // Text tables as a language switch reads them: any text reads whole or is refused with the table's
    // entries so far, never with an exception.
    public static class LanguageTableReading
    {
        // Whether the table read and how many entries it gave, for the host's outcome counters.
        public static string Read(IntPtr data, int size)
        {
            var table = new Dictionary<string, string>();
            bool read = Language.ReadTable("fuzz", FuzzInput.Text(data, size), table);
            return (read ? "read\n" : "refused\n") + FuzzInput.Magnitude("entries", table.Count);
        }

        public static void WriteSeeds(string directory)
        {
            FuzzInput.WriteSeed(directory, "table",
                                "<texts>" + TestLanguages.Entry("title", "Norvo") +
                                    TestLanguages.Entry("quote", "&amp;quot;Go&amp;quot; &amp;lt;now&amp;gt;") +
                                    TestLanguages.Entry("", "no key") + TestLanguages.Entry("title", " again ") + "</texts>");
            FuzzInput.WriteSeed(directory, "arabic",
                                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<texts>\n  " +
                                    TestLanguages.Entry("start", "\u0627\u0628\u062f\u0623") + "\n</texts>\n");
        }
    }
}

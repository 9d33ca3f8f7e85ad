using System;
using System.Collections.Generic;

namespace Flow
{
    // Three entries, made with the record.
    [Serializable]
    public class EntryTriple
    {
        public List<EntryRecord> entries = new List<EntryRecord> { new EntryRecord(), new EntryRecord(), new EntryRecord() };
    }
}

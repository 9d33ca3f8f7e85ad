using System;
using System.Collections.Generic;

namespace Flow
{
    // A record whose kind decides its entries: kind 1 comes with three, any other kind with none.
    [Serializable]
    public class KindedRecord
    {
        public const int kWithEntries = 1;

        public string title = "";
        public string detail = "";
        public List<EntryRecord> entries;
        public int kind;

        public KindedRecord(int kind)
        {
            this.kind = kind;
            if (kind == kWithEntries)
                entries = new List<EntryRecord> { new EntryRecord(), new EntryRecord(), new EntryRecord() };
        }

        public int GetKind() { return kind; }
    }
}

using System.Collections.Generic;
using NorvoEngine;

namespace Flow
{
    // A data asset of records.
    public class RecordSet : ScriptableObject
    {
        public List<EntryRecord> records = new List<EntryRecord>();
        public bool enabled = true;
    }
}

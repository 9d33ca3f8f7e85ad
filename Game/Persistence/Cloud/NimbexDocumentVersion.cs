using System;

namespace Persistence.Cloud
{
    public struct NimbexDocumentVersion
    {
        public byte[] identifier;        // opaque, as the native side gives it
        public DateTime modificationDate; // local time
        public bool isConflict;
    }
}

using System;

namespace Persistence.Cloud
{
    // A document's state flags as the native side reports them.
    [Flags]
    public enum NimbexDocumentState
    {
        Normal = 0,
        Closed = 1,
        InConflict = 2,
        SavingError = 4,
        EditingDisabled = 8,
    }
}

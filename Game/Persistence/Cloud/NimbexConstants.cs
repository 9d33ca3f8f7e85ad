namespace Persistence.Cloud
{
    // The fixed texts of the cloud plug-in's managed side.
    static class NimbexConstants
    {
        // The game object the native side addresses its messages to.
        public const string ManagerObjectName = "NimbexManager";

        // Platform test over SystemInfo.operatingSystem: a family's first marker, then the markers that
        // rule it out. Family A: the device systems with iCloud documents (iOS 5 on). Family B: this
        // player's own system, whose local cloud stands in for iCloud; the kernels before 4 lack what
        // the stand-in's file replacement relies on.
        public const string FamilyAMarker = "iPhone OS";
        public static readonly string[] FamilyAExcluded = { "iPhone OS 3", "iPhone OS 4" };
        public const string FamilyBMarker = "Linux";
        public static readonly string[] FamilyBExcluded = { "Linux 1.", "Linux 2.", "Linux 3." };

        // Between a base folder and a caller's relative path.
        public const string PathSuffix = "/";

        // The engine messages listener components receive, with one change record.
        public const string DataChangeMessage = "OnNimbexDataChanged";
        public const string DocumentChangeMessage = "OnNimbexDocumentsChanged";

        // A local file-system exception with exactly this message counts as an access failure (error 4).
        public const string AccessFailureMessage = "Disk full";
    }
}

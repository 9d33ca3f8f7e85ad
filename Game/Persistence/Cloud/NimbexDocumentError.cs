namespace Persistence.Cloud
{
    // Why a document operation failed. 6, 7 and 8 come only from the native side: the container cannot
    // be reached now, the versions changed since they were listed, and an unknown version identifier.
    public enum NimbexDocumentError
    {
        Unspecified = 0,
        InvalidArgument = 1,
        NotFound = 2,
        AlreadyExists = 3,
        AccessFailure = 4,
        VersionsNeedCloud = 5,
        ContainerUnavailable = 6,
        VersionsChanged = 7,
        UnknownVersion = 8,
        CopyNeedsCloud = 9,
    }
}

namespace Persistence.Cloud
{
    // A document's versions as listed at one moment; versionsHash names exactly this list and goes
    // back unchanged to NimbexDocument.ResolveToVersion.
    public struct NimbexDocumentVersions
    {
        public string versionsHash;
        public NimbexDocumentVersion[] versions;
    }
}

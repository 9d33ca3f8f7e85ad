namespace Persistence.Cloud
{
    // A document another device changed; kind as the native side codes it (0 changed, 1 added, 2 removed).
    public struct NimbexDocumentExternalChange
    {
        public string path;
        public int kind;
    }
}

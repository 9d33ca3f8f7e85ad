namespace Persistence.Cloud
{
    public delegate void NimbexDocumentChangeHandler(NimbexDocumentExternalChange[] changes);
}

namespace Persistence.Cloud
{
    public delegate void NimbexDataChangeHandler(NimbexDataExternalChange change);
}

using Persistence.Cloud;

namespace Flow
{
    // The document operations the cloud test routines run; each starts at once and reports through its
    // handle. NimbexTestDocuments goes to the plug-in; tests give a seeded store of their own.
    public interface ICloudTestDocuments
    {
        NimbexDocumentOperation FileExists(string name);
        NimbexDocumentOperation FileDelete(string name);
        NimbexDocumentOperation FileWrite(string name, byte[] bytes);
        NimbexDocumentOperation FileRead(string name);
        NimbexDocumentOperation FileModificationDate(string name);
        NimbexDocumentOperation FileCopy(string name, string destination, bool overwrite);
        NimbexDocumentOperation FileHasConflictVersions(string name);
        NimbexDocumentOperation FileFetchAllVersions(string name);
        NimbexDocumentOperation FileReadVersion(string name, byte[] identifier);
        NimbexDocumentOperation FilePickVersion(string name, byte[] identifier, string versionsHash);
        NimbexDocumentOperation DirectoryCreate(string path);
        NimbexDocumentOperation DirectoryExists(string path);
        NimbexDocumentOperation DirectoryDelete(string path);
        NimbexDocumentOperation DirectoryModificationDate(string path);
        NimbexDocumentOperation DirectoryFiles(string path);
        NimbexDocumentOperation DirectoryFolders(string path);
        NimbexDocumentOperation DirectoryCopy(string path, string destination, bool overwrite);
        NimbexDocumentOperation PushLocalToCloud(string name, bool overwrite);
        NimbexDocumentOperation PullCloudToLocal(string name, bool overwrite);
    }
}

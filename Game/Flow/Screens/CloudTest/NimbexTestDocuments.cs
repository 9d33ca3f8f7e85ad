using Persistence.Cloud;

namespace Flow
{
    // The cloud test routines' operations on the cloud plug-in's documents.
    public class NimbexTestDocuments : ICloudTestDocuments
    {
        public NimbexDocumentOperation FileExists(string name) { return NimbexDocument.DocumentExists(name); }
        public NimbexDocumentOperation FileDelete(string name) { return NimbexDocument.DeleteDocument(name); }
        public NimbexDocumentOperation FileWrite(string name, byte[] bytes) { return NimbexDocument.WriteDocument(name, bytes); }
        public NimbexDocumentOperation FileRead(string name) { return NimbexDocument.ReadDocument(name); }
        public NimbexDocumentOperation FileModificationDate(string name) { return NimbexDocument.DocumentModificationDate(name); }

        public NimbexDocumentOperation FileCopy(string name, string destination, bool overwrite)
        {
            return NimbexDocument.CopyDocument(name, destination, overwrite);
        }

        public NimbexDocumentOperation FileHasConflictVersions(string name) { return NimbexDocument.HasVersionConflict(name); }
        public NimbexDocumentOperation FileFetchAllVersions(string name) { return NimbexDocument.ListVersions(name); }

        public NimbexDocumentOperation FileReadVersion(string name, byte[] identifier)
        {
            return NimbexDocument.ReadVersion(name, identifier);
        }

        public NimbexDocumentOperation FilePickVersion(string name, byte[] identifier, string versionsHash)
        {
            return NimbexDocument.ResolveToVersion(name, identifier, versionsHash);
        }

        public NimbexDocumentOperation DirectoryCreate(string path) { return NimbexDocument.CreateFolder(path); }
        public NimbexDocumentOperation DirectoryExists(string path) { return NimbexDocument.FolderExists(path); }
        public NimbexDocumentOperation DirectoryDelete(string path) { return NimbexDocument.DeleteFolder(path); }
        public NimbexDocumentOperation DirectoryModificationDate(string path) { return NimbexDocument.FolderModificationDate(path); }
        public NimbexDocumentOperation DirectoryFiles(string path) { return NimbexDocument.ListFolderFiles(path); }
        public NimbexDocumentOperation DirectoryFolders(string path) { return NimbexDocument.ListSubfolders(path); }

        public NimbexDocumentOperation DirectoryCopy(string path, string destination, bool overwrite)
        {
            return NimbexDocument.CopyFolder(path, destination, overwrite);
        }

        public NimbexDocumentOperation PushLocalToCloud(string name, bool overwrite)
        {
            return NimbexDocument.UploadLocalCopy(name, overwrite);
        }

        public NimbexDocumentOperation PullCloudToLocal(string name, bool overwrite)
        {
            return NimbexDocument.DownloadCloudCopy(name, overwrite);
        }
    }
}

using System;
using System.IO;

namespace Persistence.Cloud
{
    // The document operations' local equivalents, on files under NimbexManager.localPath, used where the
    // platform lacks the plug-in. Each runs inside the exception rules of its row; on success the
    // operation gets the local answer.
    static class NimbexLocalFiles
    {
        // work sets an error for a failed precondition and returns null; otherwise its answer is the result.
        public static Action<NimbexDocumentOperation> Run(string path, NimbexLocalErrors errors,
                                                          Func<NimbexDocumentOperation, string, object> work)
        {
            return operation =>
            {
                string full;
                if (!NimbexLocalPath.Resolve(path, out full))
                {
                    operation.error = NimbexDocumentError.InvalidArgument;
                    return;
                }
                try
                {
                    object answer = work(operation, full);
                    if (operation.error.HasValue)
                        return;
                    operation.success = true;
                    operation.result = answer;
                }
                catch (Exception e)
                {
                    operation.error = errors.Map(e);
                }
            };
        }

        // The same for an operation with a destination path.
        public static Action<NimbexDocumentOperation> Run(string path, string destination, NimbexLocalErrors errors,
                                                          Func<NimbexDocumentOperation, string, string, object> work)
        {
            return operation =>
            {
                string target;
                if (!NimbexLocalPath.Resolve(destination, out target))
                {
                    operation.error = NimbexDocumentError.InvalidArgument;
                    return;
                }
                Run(path, errors, (op, full) => work(op, full, target))(operation);
            };
        }

        public static object Fail(NimbexDocumentOperation operation, NimbexDocumentError error)
        {
            operation.error = error;
            return null;
        }

        // The entries with the local folder's path and the caller's path cut off, so an entry keeps the
        // separator that follows a listed path given without one.
        public static string[] Strip(string[] entries, string path)
        {
            int cut = (NimbexManager.localPath ?? "").Length + path.Length;
            for (int i = 0; i < entries.Length; ++i)
                entries[i] = entries[i].Substring(cut);
            return entries;
        }
    }
}

using System;
using System.IO;

namespace Persistence.Cloud
{
    // A caller's relative path under NimbexManager.localPath. Paths that are absolute, hold "..", or
    // name anything outside the local folder are refused, so no operation reaches beyond it.
    static class NimbexLocalPath
    {
        public static bool Resolve(string relative, out string full)
        {
            full = null;
            if (relative == null || Path.IsPathRooted(relative) || relative.StartsWith("\\"))
                return false;
            foreach (string part in relative.Split('/', '\\'))
                if (part == "..")
                    return false;
            string basePath = NimbexManager.localPath ?? "";
            try
            {
                string root = Path.GetFullPath(basePath.Length == 0 ? "." : basePath).TrimEnd('/');
                string resolved = Path.GetFullPath(basePath + (relative.Length == 0 ? "." : relative)).TrimEnd('/');
                if (resolved != root && !resolved.StartsWith(root + "/", StringComparison.Ordinal))
                    return false;
            }
            catch (Exception e) when (e is ArgumentException || e is NotSupportedException || e is PathTooLongException)
            {
                return false;
            }
            full = basePath + relative;
            return true;
        }
    }
}

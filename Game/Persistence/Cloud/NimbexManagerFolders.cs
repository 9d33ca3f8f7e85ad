using System.Collections.Generic;
using System.IO;
using System.Text;
using NorvoEngine;

namespace Persistence.Cloud
{
    // Folder helpers of the document operations: the native side's folder listing, and the recursive
    // copy of the local path.
    public partial class NimbexManager
    {
        // The names of the listing's entries whose folder byte equals wantFolders, in listing order;
        // null for a null buffer, and for a listing whose count or lengths pass the buffer (reported).
        // The listing: little-endian 32-bit count, then per entry a folder byte (not 0 for a folder),
        // a little-endian 32-bit byte length and that many bytes of UTF-8 name.
        public static string[] ParseListing(byte[] buffer, bool wantFolders)
        {
            if (buffer == null)
                return null;
            List<string> names = new List<string>();
            int position = 0;
            int count;
            if (!ReadLength(buffer, ref position, out count))
                return MalformedListing(buffer, "its count");
            for (int i = 0; i < count; ++i)
            {
                if (position >= buffer.Length)
                    return MalformedListing(buffer, "entry " + i);
                bool folder = buffer[position++] != 0;
                int length;
                if (!ReadLength(buffer, ref position, out length) || length > buffer.Length - position)
                    return MalformedListing(buffer, "the name of entry " + i);
                if (folder == wantFolders)
                    names.Add(Encoding.UTF8.GetString(buffer, position, length));
                position += length;
            }
            return names.ToArray();
        }

        static bool ReadLength(byte[] buffer, ref int position, out int value)
        {
            value = 0;
            if (buffer.Length - position < 4)
                return false;
            value = buffer[position] | buffer[position + 1] << 8 | buffer[position + 2] << 16 | buffer[position + 3] << 24;
            position += 4;
            return value >= 0;
        }

        static string[] MalformedListing(byte[] buffer, string where)
        {
            Debug.LogError("NimbexManager.ParseListing: " + where + " passes the listing's " + buffer.Length +
                           " bytes; the listing was ignored");
            return null;
        }

        // Copies the source folder's files (with overwrite) and, by the same procedure, its folders into
        // destination, which is made when missing.
        public static void CopyDirectory(string source, string destination)
        {
            if (!destination.EndsWith(Path.DirectorySeparatorChar.ToString()))
                destination += Path.DirectorySeparatorChar;
            if (!Directory.Exists(destination))
                Directory.CreateDirectory(destination);
            foreach (string entry in Directory.GetFileSystemEntries(source))
            {
                if (Directory.Exists(entry))
                    CopyDirectory(entry, destination + Path.GetFileName(entry));
                else
                    File.Copy(entry, destination + Path.GetFileName(entry), true);
            }
        }
    }
}

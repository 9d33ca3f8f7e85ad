using System;
using System.IO;

namespace Persistence.Cloud
{
    // How an exception of a local file-system operation becomes an error code: the first matching group
    // of the operation's row, error 1, then 2, then 4 (a match includes subclasses); nothing matching gives 0.
    sealed class NimbexLocalErrors
    {
        static readonly Type[] Argument = { typeof(ArgumentException), typeof(NotSupportedException), typeof(PathTooLongException) };
        static readonly Type[] None = { };

        readonly Type[] invalid;
        readonly Type[] notFound;
        readonly Type[] access;
        readonly bool accessByMessage;

        NimbexLocalErrors(Type[] invalid, Type[] notFound, Type[] access, bool accessByMessage)
        {
            this.invalid = invalid;
            this.notFound = notFound;
            this.access = access;
            this.accessByMessage = accessByMessage;
        }

        public NimbexDocumentError Map(Exception e)
        {
            if (Matches(e, invalid))
                return NimbexDocumentError.InvalidArgument;
            if (Matches(e, notFound))
                return NimbexDocumentError.NotFound;
            if (Matches(e, access) || (accessByMessage && e.Message == NimbexConstants.AccessFailureMessage))
                return NimbexDocumentError.AccessFailure;
            return NimbexDocumentError.Unspecified;
        }

        static bool Matches(Exception e, Type[] group)
        {
            foreach (Type type in group)
                if (type.IsInstanceOfType(e))
                    return true;
            return false;
        }

        static readonly Type Unauthorized = typeof(UnauthorizedAccessException);
        static readonly Type InputOutput = typeof(IOException);
        static readonly Type MissingFolder = typeof(DirectoryNotFoundException);
        static readonly Type MissingFile = typeof(FileNotFoundException);

        public static readonly NimbexLocalErrors Exists = new NimbexLocalErrors(None, None, None, false);
        public static readonly NimbexLocalErrors DeleteFile =
            new NimbexLocalErrors(Argument, new[] { MissingFolder, MissingFile }, new[] { Unauthorized, InputOutput }, false);
        public static readonly NimbexLocalErrors WriteFile = new NimbexLocalErrors(
            Argument, None, new[] { Unauthorized, InputOutput, MissingFolder, MissingFile }, true);
        public static readonly NimbexLocalErrors ReadFile =
            new NimbexLocalErrors(Argument, new[] { MissingFolder, MissingFile }, new[] { Unauthorized, InputOutput }, true);
        // The input/output group is tested before unauthorized access.
        public static readonly NimbexLocalErrors Date = new NimbexLocalErrors(Argument, new[] { InputOutput }, new[] { Unauthorized }, false);
        public static readonly NimbexLocalErrors CopyFile =
            new NimbexLocalErrors(Argument, new[] { MissingFile }, new[] { Unauthorized, MissingFolder }, false);
        public static readonly NimbexLocalErrors MoveFile =
            new NimbexLocalErrors(Argument, new[] { MissingFile }, new[] { Unauthorized, MissingFolder, InputOutput }, false);
        public static readonly NimbexLocalErrors CreateFolder =
            new NimbexLocalErrors(Argument, None, new[] { Unauthorized, InputOutput, MissingFolder }, true);
        public static readonly NimbexLocalErrors Folder =
            new NimbexLocalErrors(Argument, new[] { MissingFolder }, new[] { Unauthorized, InputOutput }, false);
        public static readonly NimbexLocalErrors CopyFolder = new NimbexLocalErrors(
            Argument, None, new[] { Unauthorized, MissingFolder, MissingFile, InputOutput }, false);
    }
}

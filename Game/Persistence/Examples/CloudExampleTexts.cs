namespace Persistence.Examples
{
    // The example screens' own paths, keys and texts.
    static class CloudExampleTexts
    {
        // The document test screen's files: one in the cloud container, its copy, and a folder.
        public const string TestDocument = "NimbexTest/test.txt";
        public const string TestCopy = "NimbexTest/copy.txt";
        public const string TestFolder = "NimbexTest";
        public const string TestContents = "Hello from the Nimbex test screen";
        public const string LocalTestFile = "NimbexTest/local.txt";

        public const string Finished = "Done";
        public const string ErrorPrefix = "Error ";
        public const string NoItems = "(none)";
        public const string Missing = "Missing";
        public const string Present = "Present";

        // The scene-state example.
        public const string SceneStateDocument = "SceneState/objects.bytes";
        public const string PlatformVisitKeyPrefix = "LastVisit_";
        public const string VisitKey = "LastVisit";
        public const string StartCountKey = "StartCount";
        public const string Saved = "Scene saved";
        public const string Loaded = "Scene loaded";
        public const string Damaged = "The saved scene is damaged";
        public const string SaveCaption = "Save scene";
        public const string LoadCaption = "Load scene";

        // The ten document errors come to six texts.
        public const string FailedText = "The operation failed";
        public const string NotFoundText = "No saved scene was found";
        public const string ConflictText = "The document cannot be used this way";
        public const string UnavailableText = "The cloud is busy or not available now";
        public const string UnknownVersionText = "That version is not known";
        public const string NeedsCloudText = "This needs the cloud";
    }
}

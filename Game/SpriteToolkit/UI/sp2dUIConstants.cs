namespace SpriteToolkit
{
    // The texts and names of the touch UI that its callers only read: object names, log texts, separators.
    public static class sp2dUIConstants
    {
        public const int kMouseFingerId = 9999;
        public const int kMaxTouches = 5;

        public const string kManagerObjectName = "sp2dUIManager";
        public const string kSoundPlayerObjectName = "sp2dUISoundPlayer";
        public const string kTouchSeparator = ",";
        public const string kScrollWheelAxis = "Mouse ScrollWheel";

        public const string kNoManager = "sp2dUIItem: no UI manager could be found or created";
        public const string kManagerHasChildren = "sp2dUIManager: the UI manager's object should have no children";
        public const string kDuplicateManager = "sp2dUIManager: a UI manager already exists; this one is removed";
        public const string kLegacyCameraConverted = "sp2dUIManager: the legacy UI camera was converted to a sp2dUICamera";
        public const string kNoUICamera = "sp2dUIManager: no UI camera is registered; add a sp2dUICamera to a camera";
        public const string kNoCameraForLayer = "sp2dUIManager: no UI camera sees the layer of ";
        public const string kCameraWithoutCamera = "sp2dUICamera: needs a Camera on the same game object";
        public const string kPerspective2DCamera = "sp2dUICamera: 2D physics casts need an orthographic camera";
        public const string kLayoutItemWithoutObject = "sp2dUIFrame: a layout item names a target but no game object, in ";
        public const string kNoLayoutToAdd = "sp2dUIArrangingFrame: no layout or item to add, in ";
        public const string kQuadWithoutMeshFilter = "sp2dUIQuad: needs a MeshFilter on the same game object, in ";
        public const string kScrollbarWithoutThumb = "sp2dUIScrollbar: the track and the thumb need a thumb transform, in ";
        public const string kNoContentToMeasure = "sp2dUIScrollableArea: no mesh under the content root to measure, in ";
        public const string kTextInputIncomplete = "sp2dUITextInput: needs an input label and a cursor, in ";
        public const string kDropDownWithoutTemplate = "sp2dUIDropDownList: needs an item template, in ";
        public const string kDropDownEntryWithoutHover = "sp2dUIDropDownList: the item template needs a sp2dUIUpDownHoverButton, in ";
        public const string kArrangedItemWithoutLayout = "sp2dUIRowColumnFrame: an item without a nested layout cannot be placed, in ";
    }
}

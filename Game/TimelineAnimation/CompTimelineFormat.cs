namespace TimelineAnimation
{
    // The literal names of the timeline XML format (written down in TimelineFormat.md beside this file).
    // Some names serve at several places on purpose: the settings element at document and composition
    // level; id, width, height and name on compositions and layers; and the property-group element
    // is named like the layer's source attribute.
    public static class CompTimelineFormat
    {
        public const string RootPath = "/timeline";

        public const string SettingsElement = "settings";
        public const string CompositionElement = "composition";
        public const string CompositionListElement = "compositions";
        public const string LayerElement = "layer";
        public const string KeyframeElement = "keyframe";
        public const string PropertyElement = "property";
        public const string PropertyGroupElement = SourceAttribute;

        public const string FrameDurationAttribute = "frameDuration";
        public const string FrameCountAttribute = "frameCount";
        public const string DurationAttribute = "duration";
        public const string IdAttribute = "id";
        public const string WidthAttribute = "width";
        public const string HeightAttribute = "height";
        public const string TypeAttribute = "type";
        public const string SourceAttribute = "source";
        public const string IndexAttribute = "index";
        public const string ParentAttribute = "parent";
        public const string NameAttribute = "name";
        public const string BlendAttribute = "blend";
        public const string InPointAttribute = "inPoint";
        public const string OutPointAttribute = "outPoint";
        public const string FrameAttribute = "frame";
        public const string XAttribute = "x";
        public const string YAttribute = "y";
        public const string ZAttribute = "z";
        public const string ValueAttribute = "value";

        public const string CompositionType = "composition";
        public const string FootageType = "footage";
        public const string NoParent = "none";

        public const string AnchorPointProperty = "anchorPoint";
        public const string PositionProperty = "position";
        public const string ScaleProperty = "scale";
        public const string RotationProperty = "rotation";
        public const string OpacityProperty = "opacity";
    }
}

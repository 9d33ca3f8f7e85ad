using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Xml;
using F = TimelineAnimation.CompTimelineFormat;

namespace TimelineAnimation
{
    // Reads timeline XML (TimelineFormat.md) into records. A text that cannot be read raises
    // CompTimelineException and builds nothing; the reader logs nothing itself. Main thread only: the
    // document's frame duration reaches the compositions of the same load through one static slot.
    public static class CompTimelineReader
    {
        enum Property
        {
            AnchorPoint,
            Position,
            Scale,
            Rotation,
            Opacity,
        }

        static readonly Dictionary<string, Property> properties = new Dictionary<string, Property>(StringComparer.Ordinal) {
            { F.AnchorPointProperty, Property.AnchorPoint },
            { F.PositionProperty, Property.Position },
            { F.ScaleProperty, Property.Scale },
            { F.RotationProperty, Property.Rotation },
            { F.OpacityProperty, Property.Opacity },
        };

        const float kPercent = 0.01f;

        static float loadFrameDuration;

        public static CompTimelineDocument LoadDocument(string text)
        {
            XmlDocument xml = Parse(text);
            var document = new CompTimelineDocument();
            XmlNode root = xml.SelectSingleNode(F.RootPath);
            if (root == null)
                throw new CompTimelineException("no root element at '" + F.RootPath + "'");
            XmlNode settings = RequireChild(root, F.SettingsElement);
            document.frameDuration = ReadFloatAttribute(settings, F.FrameDurationAttribute);
            document.frameCount = ReadIntAttribute(settings, F.FrameCountAttribute);
            document.duration = ReadFloatAttribute(settings, F.DurationAttribute);
            // The clock divides by the frame duration; a timeline without one cannot be played.
            if (!(document.frameDuration > 0f) || float.IsInfinity(document.frameDuration))
                throw Fault(settings, F.FrameDurationAttribute, "must be a positive number of seconds");
            if (document.frameCount < 0)
                throw Fault(settings, F.FrameCountAttribute, "must not be negative");
            loadFrameDuration = document.frameDuration;
            document.mainComposition = ParseComposition(RequireChild(root, F.CompositionElement));
            XmlNode list = root.SelectSingleNode(F.CompositionListElement);
            if (list != null)
                foreach (XmlNode node in list.SelectNodes(F.CompositionElement))
                    document.AddComposition(ParseComposition(node));
            return document;
        }

        static XmlDocument Parse(string text)
        {
            if (text == null)
                throw new CompTimelineException("no text");
            var settings = new XmlReaderSettings();
            settings.DtdProcessing = DtdProcessing.Prohibit;
            settings.XmlResolver = null;
            var xml = new XmlDocument();
            xml.XmlResolver = null;
            try
            {
                using (XmlReader reader = XmlReader.Create(new StringReader(text), settings))
                    xml.Load(reader);
            }
            catch (XmlException fault)
            {
                throw new CompTimelineException("malformed XML: " + fault.Message, fault);
            }
            return xml;
        }

        public static CompComposition ParseComposition(XmlNode node)
        {
            var composition = new CompComposition();
            composition.id = ReadIntAttribute(node, F.IdAttribute);
            composition.width = ReadFloatAttribute(node, F.WidthAttribute);
            composition.height = ReadFloatAttribute(node, F.HeightAttribute);
            XmlNode settings = RequireChild(node, F.SettingsElement);
            composition.duration = ReadFloatAttribute(settings, F.DurationAttribute);
            composition.frameCount = ReadIntAttribute(settings, F.FrameCountAttribute);
            composition.frameDuration = loadFrameDuration;
            foreach (XmlNode layerNode in node.SelectNodes(F.LayerElement))
                composition.AddLayer(ParseLayer(layerNode, composition));
            return composition;
        }

        static CompLayer ParseLayer(XmlNode node, CompComposition composition)
        {
            var layer = new CompLayer();
            string type = ReadAttribute(node, F.TypeAttribute);
            if (type == F.CompositionType)
            {
                layer.kind = CompLayerKind.Composition;
                layer.compositionId = ReadIntAttribute(node, F.IdAttribute);
            }
            else if (type == F.FootageType)
            {
                layer.kind = CompLayerKind.Footage;
                layer.source = ReadAttribute(node, F.SourceAttribute);
                if (layer.source.Length < CompLayer.kExtensionLength)
                    throw Fault(node, F.SourceAttribute, "'" + layer.source + "' has no room for an extension");
            }
            layer.index = ReadIntAttribute(node, F.IndexAttribute);
            string parent = ReadAttribute(node, F.ParentAttribute);
            layer.parentIndex = parent == F.NoParent ? 0 : ParseInt(node, F.ParentAttribute, parent);
            layer.width = ReadIntAttribute(node, F.WidthAttribute);
            layer.height = ReadIntAttribute(node, F.HeightAttribute);
            layer.name = ReadAttribute(node, F.NameAttribute);
            layer.blendMode = ParseBlendMode(node, ReadAttribute(node, F.BlendAttribute));
            layer.SetInOutPoints(ReadFloatAttribute(node, F.InPointAttribute), ReadFloatAttribute(node, F.OutPointAttribute),
                                 composition);
            CompKeyframe previous = null;
            foreach (XmlNode keyframeNode in node.SelectNodes(F.KeyframeElement))
            {
                CompKeyframe keyframe = ParseKeyframe(keyframeNode);
                keyframe.CompareWithPrevious(previous);
                layer.AddKeyframe(keyframe);
                previous = keyframe;
            }
            return layer;
        }

        static CompBlendMode ParseBlendMode(XmlNode node, string text)
        {
            // Names are matched exactly; Enum.Parse would also take lists and padding, which the format has not.
            foreach (string member in Enum.GetNames(typeof(CompBlendMode)))
                if (member == text)
                    return (CompBlendMode)Enum.Parse(typeof(CompBlendMode), member);
            int number;
            if (int.TryParse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out number))
                return (CompBlendMode)number;
            throw Fault(node, F.BlendAttribute, "'" + text + "' is no blend mode");
        }

        static CompKeyframe ParseKeyframe(XmlNode node)
        {
            var keyframe = new CompKeyframe();
            keyframe.frame = ReadIntAttribute(node, F.FrameAttribute);
            XmlNode group = RequireChild(node, F.PropertyGroupElement);
            foreach (XmlNode propertyNode in group.SelectNodes(F.PropertyElement))
            {
                Property property;
                if (!properties.TryGetValue(ReadAttribute(propertyNode, F.NameAttribute), out property))
                    continue;
                switch (property)
                {
                case Property.AnchorPoint:
                    keyframe.anchorPoint = ReadVector(propertyNode);
                    break;
                case Property.Position:
                    NorvoEngine.Vector3 position = ReadVector(propertyNode);
                    keyframe.SetPosition(position.x, position.y, position.z);
                    break;
                case Property.Scale:
                    keyframe.scale = ReadVector(propertyNode) * kPercent;
                    break;
                case Property.Rotation:
                    keyframe.rotation = ReadFloatAttribute(propertyNode, F.ValueAttribute);
                    break;
                case Property.Opacity:
                    keyframe.opacity = ReadFloatAttribute(propertyNode, F.ValueAttribute);
                    break;
                }
            }
            keyframe.UpdateVisibility();
            return keyframe;
        }

        static NorvoEngine.Vector3 ReadVector(XmlNode node)
        {
            return new NorvoEngine.Vector3(ReadFloatAttribute(node, F.XAttribute), ReadFloatAttribute(node, F.YAttribute),
                                           ReadFloatAttribute(node, F.ZAttribute));
        }

        public static float ReadFloatAttribute(XmlNode node, string attribute)
        {
            string text = ReadAttribute(node, attribute);
            float value;
            if (!float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value))
                throw Fault(node, attribute, "'" + text + "' is not a number");
            return value;
        }

        public static int ReadIntAttribute(XmlNode node, string attribute)
        {
            return ParseInt(node, attribute, ReadAttribute(node, attribute));
        }

        static int ParseInt(XmlNode node, string attribute, string text)
        {
            int value;
            if (!int.TryParse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
                throw Fault(node, attribute, "'" + text + "' is not an integer");
            return value;
        }

        static string ReadAttribute(XmlNode node, string attribute)
        {
            XmlAttribute found = node.Attributes == null ? null : node.Attributes[attribute];
            if (found == null)
                throw Fault(node, attribute, "is missing");
            return found.Value;
        }

        static XmlNode RequireChild(XmlNode node, string element)
        {
            XmlNode child = node.SelectSingleNode(element);
            if (child == null)
                throw new CompTimelineException("element '" + node.Name + "' has no '" + element + "' element");
            return child;
        }

        static CompTimelineException Fault(XmlNode node, string attribute, string what)
        {
            return new CompTimelineException("attribute '" + attribute + "' of '" + node.Name + "' " + what);
        }
    }
}

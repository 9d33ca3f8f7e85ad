using System;
using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Rebuild calls as "name.stage", in the order they came.
    static class RebuildLog
    {
        public static readonly List<string> Calls = new List<string>();

        public static string Short(CanvasRebuildStage stage)
        {
            switch (stage)
            {
            case CanvasRebuildStage.BeforeLayout: return "before";
            case CanvasRebuildStage.Layout: return "layout";
            case CanvasRebuildStage.AfterLayout: return "after";
            case CanvasRebuildStage.BeforeRender: return "render";
            default: return "last";
            }
        }
    }

    // A plain element that records its rebuilds and can run something during one.
    class RecordingElement : ICanvasElement
    {
        readonly string m_Name;
        readonly Transform m_Transform;
        public Action<CanvasRebuildStage> during;
        public bool throws;

        public RecordingElement(string name, Transform transform)
        {
            m_Name = name;
            m_Transform = transform;
        }

        public void Rebuild(CanvasRebuildStage executing)
        {
            RebuildLog.Calls.Add(m_Name + "." + RebuildLog.Short(executing));
            if (during != null)
                during(executing);
            if (throws)
                throw new InvalidOperationException(m_Name + " cannot rebuild");
        }

        public Transform transform { get { return m_Transform; } }

        public bool IsDestroyed() { return false; }

        public override string ToString() { return m_Name; }
    }

    // An element that is an engine object, so destroying it makes it invalid.
    public class RecordingComponentElement : MonoBehaviour, ICanvasElement
    {
        public void Rebuild(CanvasRebuildStage executing) { RebuildLog.Calls.Add(name + "." + RebuildLog.Short(executing)); }

        // Answers as if alive: the registry's own null test must catch the destroyed object.
        public bool IsDestroyed() { return false; }
    }
}

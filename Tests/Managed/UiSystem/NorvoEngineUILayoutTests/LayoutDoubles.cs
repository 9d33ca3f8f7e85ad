using System.Collections.Generic;
using NorvoEngine;
using NorvoEngine.UI;

namespace NorvoTests
{
    // Layout calls as "object.call", in the order they came.
    static class LayoutLog
    {
        public static readonly List<string> Calls = new List<string>();
    }

    // An element with sizes a test sets; it records its measures.
    public class FixedElement : MonoBehaviour, ILayoutElement
    {
        public float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
        public float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
        public int priority;

        public void MeasureHorizontal() { LayoutLog.Calls.Add(name + ".measureX"); }
        public void MeasureVertical() { LayoutLog.Calls.Add(name + ".measureY"); }
        public float minWidthHint { get { return minWidth; } }
        public float preferredWidthHint { get { return preferredWidth; } }
        public float flexibleWidthHint { get { return flexibleWidth; } }
        public float minHeightHint { get { return minHeight; } }
        public float preferredHeightHint { get { return preferredHeight; } }
        public float flexibleHeightHint { get { return flexibleHeight; } }
        public int hintPriority { get { return priority; } }
    }

    // A container that arranges nothing and records its drives.
    public class RecordingContainer : MonoBehaviour, ILayoutElement, ILayoutDriver, ILayoutContainer
    {
        public void MeasureHorizontal() { LayoutLog.Calls.Add(name + ".measureX"); }
        public void MeasureVertical() { LayoutLog.Calls.Add(name + ".measureY"); }
        public float minWidthHint { get { return -1; } }
        public float preferredWidthHint { get { return -1; } }
        public float flexibleWidthHint { get { return -1; } }
        public float minHeightHint { get { return -1; } }
        public float preferredHeightHint { get { return -1; } }
        public float flexibleHeightHint { get { return -1; } }
        public int hintPriority { get { return 0; } }
        public void DriveHorizontal() { LayoutLog.Calls.Add(name + ".driveX"); }
        public void DriveVertical() { LayoutLog.Calls.Add(name + ".driveY"); }
    }

    // A driver of its own rect only, recording its drives.
    public class RecordingSelfDriver : MonoBehaviour, ILayoutDriver, ILayoutSelfDriver
    {
        public void DriveHorizontal() { LayoutLog.Calls.Add(name + ".selfX"); }
        public void DriveVertical() { LayoutLog.Calls.Add(name + ".selfY"); }
    }

    // A driver of its own rect that runs what a test gives it in its horizontal drive: on a container's
    // rect that comes after the container measured its children and before it arranges them.
    public class ActingSelfDriver : MonoBehaviour, ILayoutDriver, ILayoutSelfDriver
    {
        public System.Action horizontal;

        public void DriveHorizontal()
        {
            if (horizontal != null)
                horizontal();
        }

        public void DriveVertical() { }
    }
}

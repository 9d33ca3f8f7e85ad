// The scripting bridge's fixture counts the engine's after-deserialize hook on its styles.
namespace NorvoEngine
{
    public partial class GUIStyle
    {
        // Raised by InternalOnAfterDeserialize, so tests see each call.
        internal int m_AfterDeserializeCount;

        public int AfterDeserializeCount { get { return m_AfterDeserializeCount; } }

        void InternalOnAfterDeserialize() { m_AfterDeserializeCount++; }
    }
}

namespace NorvoTests
{
    // A style subclass: the after-deserialize hook lives on its base class.
    public class DerivedStyle : NorvoEngine.GUIStyle
    {
        public int extra = 7;
    }
}

// A layout entry whose height follows the width it is given by a fixed ratio.
namespace NorvoEngine
{
    internal sealed class GUIAspectSizer : GUILayoutEntry
    {
        // Width divided by height.
        readonly float aspect;

        public GUIAspectSizer(float aspect, GUILayoutOption[] options) : base(0, 0, 0, 0, GUIStyle.none)
        {
            this.aspect = aspect;
            ApplyOptions(options);
        }

        public override void CalcHeight() { minHeight = maxHeight = rect.width / aspect; }
    }
}

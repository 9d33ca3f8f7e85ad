// A component that reports the sizes its rect wants; a negative size means no opinion.
namespace NorvoEngine.UI
{
    public interface ILayoutElement
    {
        // Work out and keep this element's sizes for one axis; horizontal runs first for the whole tree.
        void MeasureHorizontal();
        void MeasureVertical();

        float minWidthHint { get; }
        float preferredWidthHint { get; }
        float flexibleWidthHint { get; }
        float minHeightHint { get; }
        float preferredHeightHint { get; }
        float flexibleHeightHint { get; }
        int hintPriority { get; }
    }
}

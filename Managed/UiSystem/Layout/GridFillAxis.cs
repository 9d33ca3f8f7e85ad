// Whether consecutive children of a grid go along a row or down a column.
namespace NorvoEngine.UI
{
    public enum GridFillAxis
    {
        RowsFirst = 0,
        ColumnsFirst = 1,
    }
}

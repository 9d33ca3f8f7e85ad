// Where a grid's column and row counts come from: the cells that fit, or a fixed count of columns or rows.
namespace NorvoEngine.UI
{
    public enum GridCountRule
    {
        Flexible = 0,
        FixedColumns = 1,
        FixedRows = 2,
    }
}

// Children top to bottom.
namespace NorvoEngine.UI
{
    public class ColumnLayoutContainer : LinearLayoutContainer
    {
        protected ColumnLayoutContainer() { }

        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            MeasureAlongAxis(0, true);
        }

        public override void MeasureVertical() { MeasureAlongAxis(1, true); }
        public override void DriveHorizontal() { ArrangeAlongAxis(0, true); }
        public override void DriveVertical() { ArrangeAlongAxis(1, true); }
    }
}

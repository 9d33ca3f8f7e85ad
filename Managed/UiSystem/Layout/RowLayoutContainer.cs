// Children left to right.
namespace NorvoEngine.UI
{
    public class RowLayoutContainer : LinearLayoutContainer
    {
        protected RowLayoutContainer() { }

        public override void MeasureHorizontal()
        {
            base.MeasureHorizontal();
            MeasureAlongAxis(0, false);
        }

        public override void MeasureVertical() { MeasureAlongAxis(1, false); }
        public override void DriveHorizontal() { ArrangeAlongAxis(0, false); }
        public override void DriveVertical() { ArrangeAlongAxis(1, false); }
    }
}

namespace Battle
{
    // The two-form enemy's second move into its form: the same steps as FormShiftAction.
    public class FormShiftActionB : FormShiftAction
    {
    }
}

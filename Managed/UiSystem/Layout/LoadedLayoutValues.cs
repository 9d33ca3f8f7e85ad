// Layout values read from scene data that are no number (NaN) or infinite would spread through every size and
// position of the hierarchy they take part in and leave it blank. A component refuses them as it wakes: the
// field gets its default and one warning names the object and the field.
namespace NorvoEngine.UI
{
    static class LoadedLayoutValues
    {
        public static void KeepFinite(Component owner, string field, ref float value, float fallback)
        {
            if (!float.IsNaN(value) && !float.IsInfinity(value))
                return;
            Warn(owner, field, value.ToString(), fallback.ToString());
            value = fallback;
        }

        public static void KeepFinite(Component owner, string field, ref Vector2 value, Vector2 fallback)
        {
            bool finite = !float.IsNaN(value.x) && !float.IsInfinity(value.x) && !float.IsNaN(value.y) &&
                          !float.IsInfinity(value.y);
            if (finite)
                return;
            Warn(owner, field, "(" + value.x + ", " + value.y + ")", "(" + fallback.x + ", " + fallback.y + ")");
            value = fallback;
        }

        static void Warn(Component owner, string field, string value, string fallback)
        {
            Debug.LogWarning(owner.GetType().Name + " of '" + owner.gameObject.name + "': " + field + " " + value +
                                 " is not a finite number; " + fallback + " is used",
                             owner);
        }
    }
}

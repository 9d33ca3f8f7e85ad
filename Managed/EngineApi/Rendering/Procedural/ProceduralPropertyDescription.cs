// What a procedural material says about one of its inputs; filled by GetProceduralPropertyDescriptions
// in this field order.
namespace NorvoEngine
{
    public sealed class ProceduralPropertyDescription
    {
        public string name;
        public string label;
        public string group;
        public ProceduralPropertyType type;
        public bool hasRange;
        public float minimum;
        public float maximum;
        public float step;
        public string[] enumOptions;
        public string[] componentLabels;
    }
}

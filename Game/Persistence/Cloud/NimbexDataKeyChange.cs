namespace Persistence.Cloud
{
    // One key another device changed. Type codes: 0 none, 1 integer, 2 float, 3 string; a value is
    // boxed by its code and null for 0 (a new key's old value, a deleted key's new one).
    public struct NimbexDataKeyChange
    {
        public string key;
        public int oldValueType;
        public object oldValue;
        public int newValueType;
        public object newValue;
    }
}

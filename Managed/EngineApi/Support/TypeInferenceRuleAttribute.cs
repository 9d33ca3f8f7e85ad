using System;

namespace NorvoEngineInternal
{
    // The rules the script compiler applies to infer the result type of an engine API method.
    public enum TypeInferenceRules
    {
        TypeReferencedByFirstArgument,
        TypeReferencedBySecondArgument,
        ArrayOfTypeReferencedByFirstArgument,
        TypeOfFirstArgument,
    }

    [AttributeUsage(AttributeTargets.Method)]
    public class TypeInferenceRuleAttribute : Attribute
    {
        readonly string m_Rule;

        public TypeInferenceRuleAttribute(TypeInferenceRules rule) : this(rule.ToString()) { }

        public TypeInferenceRuleAttribute(string rule) { m_Rule = rule; }

        public override string ToString() { return m_Rule; }
    }
}

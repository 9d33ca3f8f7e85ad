using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class RegistrationTests
    {
        // The runtime binds an internal call by "Namespace.Class::Method" (nested classes joined with "/").
        static string InternalCallName(MethodBase method)
        {
            Type type = method.DeclaringType;
            string name = type.Name;
            for (Type outer = type.DeclaringType; outer != null; outer = outer.DeclaringType)
                name = outer.Name + "/" + name;
            return type.Namespace + "." + name + "::" + method.Name;
        }

        [Test]
        public void EveryInternalCallOfTheEngineAssemblyIsRegisteredOnce()
        {
            var registered = new HashSet<string>();
            var twice = new List<string>();
            foreach (string name in Registry.Names())
                if (!registered.Add(name))
                    twice.Add(name);
            CollectionAssert.IsEmpty(twice, "registered twice");

            var missing = new List<string>();
            const BindingFlags all = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance |
                                     BindingFlags.Static | BindingFlags.DeclaredOnly;
            foreach (Type type in typeof(GameObject).Assembly.GetTypes())
            {
                var members = new List<MethodBase>(type.GetMethods(all));
                members.AddRange(type.GetConstructors(all));
                foreach (MethodBase method in members)
                    if ((method.GetMethodImplementationFlags() & MethodImplAttributes.InternalCall) != 0 &&
                        !registered.Contains(InternalCallName(method)))
                        missing.Add(InternalCallName(method));
            }
            CollectionAssert.IsEmpty(missing, "declared but not registered");
        }
    }
}

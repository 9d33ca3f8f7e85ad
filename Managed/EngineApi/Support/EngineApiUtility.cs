// Small lookups and formatters the engine API shares.
using System;
using System.IO;
using System.Reflection;
using System.Threading;

namespace NorvoEngine
{
    internal static class EngineApiUtility
    {
        // The type of that name in the named assembly, or null. Only assemblies already loaded or lying in
        // the data folder's "Managed" are considered, so a name from data never pulls code from elsewhere.
        internal static Type GetTypeFromAssembly(string typeName, string assemblyName)
        {
            try
            {
                Assembly assembly = FindLoadedAssembly(assemblyName) ?? LoadFromManagedFolder(assemblyName);
                return assembly == null ? null : assembly.GetType(typeName);
            }
            catch (ThreadAbortException)
            {
                throw;
            }
            catch (Exception)
            {
                return null;
            }
        }

        const string kFixedTypeName = "NorvoEngine.GUIUtility";
        const string kFixedAssemblyName = "NorvoEngine";

        // A method of the GUI utility by name, public or not, for callers that reach its pass protocol
        // by name. Raises MissingMemberException when the type or the method cannot be found.
        internal static MethodInfo FindMethodOnFixedType(string methodName)
        {
            Type type = GetTypeFromAssembly(kFixedTypeName, kFixedAssemblyName);
            if (type == null)
                throw new MissingMemberException("The GUI utility type could not be found in the engine assembly.");
            MethodInfo method = type.GetMethod(methodName, BindingFlags.Static | BindingFlags.Instance |
                                                           BindingFlags.Public | BindingFlags.NonPublic);
            if (method == null)
                throw new MissingMemberException("No such method on the GUI utility type: " + methodName);
            return method;
        }

        static Assembly FindLoadedAssembly(string assemblyName)
        {
            foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
                if (assembly.GetName().Name == assemblyName || assembly.FullName == assemblyName)
                    return assembly;
            return null;
        }

        static Assembly LoadFromManagedFolder(string assemblyName)
        {
            if (string.IsNullOrEmpty(assemblyName) || assemblyName.IndexOfAny(new[] { '/', '\\', ',' }) >= 0 || assemblyName.Contains(".."))
                return null;
            string path = Path.Combine(Path.Combine(Application.dataPath, "Managed"), assemblyName + ".dll");
            return File.Exists(path) ? Assembly.LoadFrom(path) : null;
        }

        // Eight bytes as hexadecimal pairs; "" for null or fewer than eight.
        internal static string FormatEightBytes(byte[] bytes)
        {
            if (bytes == null || bytes.Length < 8)
                return "";
            return string.Format("{0:x2}{1:x2}{2:x2}{3:x2}{4:x2}{5:x2}{6:x2}{7:x2}", bytes[0], bytes[1], bytes[2],
                                 bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
        }
    }
}

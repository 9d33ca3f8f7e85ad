using System.Runtime.CompilerServices;

// The save tests start each case as a new installation (SaveUtility.ResetForTests, NimbexManager.ResetForTests).
[assembly: InternalsVisibleTo("SaveTests")]

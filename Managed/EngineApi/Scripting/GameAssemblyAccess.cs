// The game assembly reaches the engine's internal hooks for passes over many objects (the transform
// change watch), which are no part of the public scripting interface.
using System.Runtime.CompilerServices;

[assembly: InternalsVisibleTo("Assembly-CSharp")]

using System.Runtime.CompilerServices;

// The tests and the benchmark drive tweens of their own through the library's internal operations.
[assembly: InternalsVisibleTo("LerpworkTests")]
[assembly: InternalsVisibleTo("LerpworkBenchLoops")]
[assembly: InternalsVisibleTo("GameBattleBenchLoops")]

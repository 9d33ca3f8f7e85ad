using System.Runtime.CompilerServices;

// The flow tests look at the audio manager's pool and lists (SoundManager's internal members).
[assembly: InternalsVisibleTo("FlowTests")]

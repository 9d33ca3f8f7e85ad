using System.Runtime.CompilerServices;

// The flow tests look at the audio manager's pool and lists (SoundManager's internal members).
[assembly: InternalsVisibleTo("FlowTests")]
// The screen tests replace the bootstrap's platform and the pause screen's level changes.
[assembly: InternalsVisibleTo("ScreenTests")]
// The conversation and HUD tests reset the conversation player's statics and fresh installations.
[assembly: InternalsVisibleTo("ConversationTests")]
[assembly: InternalsVisibleTo("HudTests")]

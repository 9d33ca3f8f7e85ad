// The native side of NorvoEngine.PlayerPrefs: keys and values handed to the preference store as UTF-8.
// The store never refuses a value here, so the setters always answer true.
#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"

namespace
{
// The store's own answer is returned and not a fixed true, so a refusal added to the store would
// reach scripts without a change here.
MonoBoolean PlayerPrefs_TrySetInt(ScriptingString* key, int value)
{
    return PlayerPrefs::SetInt(MonoStringToCpp(key), value);
}

MonoBoolean PlayerPrefs_TrySetFloat(ScriptingString* key, float value)
{
    return PlayerPrefs::SetFloat(MonoStringToCpp(key), value);
}

// The doubled "Set" is part of the name the managed class declares, so it has to stay the same
// here and in the table entry.
MonoBoolean PlayerPrefs_TrySetSetString(ScriptingString* key, ScriptingString* value)
{
    return PlayerPrefs::SetString(MonoStringToCpp(key), MonoStringToCpp(value));
}

// The default is handed to the store, which decides when it applies. A stored value equal to the
// default looks the same as a missing key, and HasKey tells them apart.
int PlayerPrefs_GetInt(ScriptingString* key, int defaultValue)
{
    return PlayerPrefs::GetInt(MonoStringToCpp(key), defaultValue);
}

float PlayerPrefs_GetFloat(ScriptingString* key, float defaultValue)
{
    return PlayerPrefs::GetFloat(MonoStringToCpp(key), defaultValue);
}

ScriptingString* PlayerPrefs_GetString(ScriptingString* key, ScriptingString* defaultValue)
{
    // The store's string is a temporary that lasts until the end of the statement, long enough for
    // the managed string to be built from it.
    return Scripting::StringToManaged(
        PlayerPrefs::GetString(MonoStringToCpp(key), MonoStringToCpp(defaultValue)).c_str());
}

MonoBoolean PlayerPrefs_HasKey(ScriptingString* key)
{
    return PlayerPrefs::HasKey(MonoStringToCpp(key));
}

void PlayerPrefs_DeleteKey(ScriptingString* key)
{
    PlayerPrefs::DeleteKey(MonoStringToCpp(key));
}

void PlayerPrefs_DeleteAll()
{
    PlayerPrefs::DeleteAll();
}

void PlayerPrefs_Save()
{
    // The script's Save is the store's Sync.
    PlayerPrefs::Sync();
}

// The managed setters are the Try forms, which return a success flag that the managed class can
// act on.
const InternalCall kPlayerPrefsCalls[] = {
    {"NorvoEngine.PlayerPrefs::TrySetInt", NORVO_BINDING(PlayerPrefs_TrySetInt)},
    {"NorvoEngine.PlayerPrefs::TrySetFloat", NORVO_BINDING(PlayerPrefs_TrySetFloat)},
    {"NorvoEngine.PlayerPrefs::TrySetSetString", NORVO_BINDING(PlayerPrefs_TrySetSetString)},
    {"NorvoEngine.PlayerPrefs::GetInt", NORVO_BINDING(PlayerPrefs_GetInt)},
    {"NorvoEngine.PlayerPrefs::GetFloat", NORVO_BINDING(PlayerPrefs_GetFloat)},
    {"NorvoEngine.PlayerPrefs::GetString", NORVO_BINDING(PlayerPrefs_GetString)},
    {"NorvoEngine.PlayerPrefs::HasKey", NORVO_BINDING(PlayerPrefs_HasKey)},
    {"NorvoEngine.PlayerPrefs::DeleteKey", NORVO_BINDING(PlayerPrefs_DeleteKey)},
    {"NorvoEngine.PlayerPrefs::DeleteAll", NORVO_BINDING(PlayerPrefs_DeleteAll)},
    {"NorvoEngine.PlayerPrefs::Save", NORVO_BINDING(PlayerPrefs_Save)},
};
} // namespace

void RegisterPlayerPrefsBindings()
{
    RegisterInternalCalls(kPlayerPrefsCalls);
}

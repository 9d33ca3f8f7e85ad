#include "Runtime/Bindings/RegisterInternalCalls.h"

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"

void RegisterAllInternalCalls()
{
    RegisterScriptingBridgeInternalCalls();
    RegisterMonoBehaviourBindings();
    RegisterObjectBindings();
    RegisterComponentBindings();
    RegisterBehaviourBindings();
    RegisterGameObjectBindings();
    RegisterTransformBindings();
    RegisterScriptableObjectBindings();
    RegisterTimeBindings();
    RegisterRandomBindings();
    RegisterPlayerPrefsBindings();
    RegisterMathBindings();
    RegisterAsyncOperationBindings();
    RegisterApplicationBindings();
    RegisterDebugBindings();
    RegisterTextAssetBindings();
    RegisterResourcesBindings();
    RegisterProfilerBindings();
    RegisterCrashReportBindings();
    RegisterAnimationRecordBindings();
    RegisterInputBindings();
    RegisterDeviceBindings();
}

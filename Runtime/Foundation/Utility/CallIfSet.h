#pragma once
// Service-table slots may be null: a null slot does nothing.
template <typename Function, typename... Args> inline void CallIfSet(Function function, Args&&... args)
{
    if (function)
        function(static_cast<Args&&>(args)...);
}

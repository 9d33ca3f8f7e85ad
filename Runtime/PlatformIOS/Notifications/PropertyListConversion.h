#pragma once
// Conversions between platform property lists and managed collections, for notification user info:
// dictionaries become System.Collections.Hashtable, arrays and data ArrayList (data as boxed bytes),
// texts strings, dates System.DateTime and numbers boxed Boolean, Int32, Int64, Single or Double.
// Null values are left out on both sides. A key that is not a string or a value of any other kind
// raises NorvoException "Invalid key/value type." and the conversion answers null (no partial
// result): the binding must return straight after. Main thread, inside an internal call.
#include <memory>

#include "Platform/Notifications/PropertyListValue.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// A new Hashtable of the dictionary's entries; an empty one for null.
ScriptingObject* ConvertUserInfoToManaged(const PropertyListValue* dictionary);
// The managed dictionary as a platform dictionary; null for a null dictionary or after raising.
std::shared_ptr<PropertyListValue> ConvertUserInfoToNative(ScriptingObject* dictionary);

// Both directions of a single value, for tests and the two above. `failed` is set (and the
// exception raised) on the first value that cannot be converted.
ScriptingObject* ConvertPropertyListToManaged(const PropertyListValue& value, bool& failed);
bool ConvertManagedToPropertyList(ScriptingObject* object, PropertyListValue& value, bool& failed);

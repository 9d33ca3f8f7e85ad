#pragma once
// Animator test natives: NorvoTests.AnimatorHost::MakeController builds a controller asset with the core's
// routines (layer 0 "Base Layer" with "Idle" and "Walk", layers 1 and 2 each with "Attack"; parameters
// "Speed" float, "Jump" trigger, "Grounded" bool, "Count" int), and BindingNames lists the names the
// animator bindings' tables register.
void RegisterTestAnimatorInternalCalls();

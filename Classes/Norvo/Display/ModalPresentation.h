#pragma once
// A view controller shown over another one (the root view controller, which may be absent), as the
// platform does it: the covered controller's view disappears and the presented one's appears, and
// the reverse on dismissal, each with its will/did pair. Main thread.
class ShellViewController;

void PresentModalViewController(ShellViewController* presenting, ShellViewController* presented);
void DismissModalViewController(ShellViewController* presenting, ShellViewController* presented);

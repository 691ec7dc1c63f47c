// A window of this process brought to the top and given the keyboard, when another launch of
// the game asks for it.
#pragma once

namespace zintra {

// window is the HWND. Windows lets it come to the foreground only while the process in front
// allows it (the later launch calls AllowSetForegroundWindow); otherwise its button flashes.
void bring_to_foreground(void* window);

}  // namespace zintra

#include "backends/windows/foreground_window.h"

#include <windows.h>

namespace zintra {

void bring_to_foreground(void* window) {
  const auto hwnd = static_cast<HWND>(window);
  // Activation alone leaves the window where it is in the stacking order under Wine.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(hwnd);
}

}  // namespace zintra

/*
 * Holds one hook for all threads and passes message box requests to it.
 */
#include "platform/msgbox.h"

#include <atomic>

namespace {
std::atomic<MessageBoxHook> g_hook{nullptr};
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return g_hook.exchange(hook); }

bool CanShowMessageBoxes() { return g_hook.load() != nullptr; }

int MessageBoxIndirectW(const MSGBOXPARAMSW *params) {
  // Loaded once, so test and call use the same hook even if it is swapped meanwhile.
  MessageBoxHook hook = g_hook.load();
  if (!hook || !params) {
    // Without a hook, null params also give ERROR_NOT_SUPPORTED.
    SetLastError(hook ? ERROR_INVALID_PARAMETER : ERROR_NOT_SUPPORTED);
    return 0;
  }
  return hook(params->lpszText ? params->lpszText : u"", params->lpszCaption ? params->lpszCaption : u"",
              params->dwStyle);
}

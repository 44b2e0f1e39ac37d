// The UI application of the process. Qt ends a process whose platform
// plug-in cannot start, so the application is made only where a display is
// there (an X server answering at DISPLAY, or a Wayland compositor at
// WAYLAND_DISPLAY with Qt's Wayland plug-in installed) or a platform is
// named (QT_QPA_PLATFORM; the X one only with its server answering), and
// only on the process's main thread. Elsewhere the window calls fail with
// ERROR_NOT_SUPPORTED.
#pragma once

// A display that answers, or a named platform.
bool UiPlatformUsable();
// Makes the application (or finds the one that exists, of any copy of this
// layer) and starts this copy: its event filter, the window-message poster
// of platform/kernel.h and the settings provider. False when there can be
// none here; calling again is cheap.
bool EnsureUiApplication();

#pragma once

namespace glimmertail {

// True when WAYLAND_DISPLAY names a socket a compositor is listening on (a name in
// $XDG_RUNTIME_DIR, or an absolute path).
bool WaylandCompositorAnswers();

// True when one of the folders Qt loads platform plugins from holds one for Wayland. Needs the
// application object, since a qt.conf beside the program can move those folders.
bool WaylandPlatformPluginInstalled();

// The Debian package that brings Qt's Wayland platform plugin.
inline constexpr const char* WaylandPluginPackage = "qt6-wayland";

}  // namespace glimmertail

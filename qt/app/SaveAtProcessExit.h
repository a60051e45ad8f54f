#pragma once

#include <functional>

namespace glimmertail {

// A last save for a program that a library ends from inside: Qt ends the program with exit()
// when the X server goes away, and with _exit(), which skips the exit hooks, when the Wayland
// compositor does. While this object lives, its save runs once, from the process's exit hooks
// or from RunLastSaveNow; the object's end lets it go, so a program that ends the usual way, and
// has saved already, does nothing more.
//
// Plain C++: the save must not need the display or the event loop, which are gone by then.
class SaveAtProcessExit final {
  public:
    explicit SaveAtProcessExit(std::function<void()> save);
    ~SaveAtProcessExit();

    SaveAtProcessExit(const SaveAtProcessExit&) = delete;
    SaveAtProcessExit& operator=(const SaveAtProcessExit&) = delete;
};

// Runs the waiting save now, if there is one: for a program about to end without its exit hooks.
void RunLastSaveNow();

}  // namespace glimmertail

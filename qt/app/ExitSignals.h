#pragma once

namespace glimmertail {

// Turns SIGTERM (logout, kill), SIGHUP (the terminal closed) and SIGINT (Ctrl+C) into bytes on a
// pipe that the event loop watches, so the program can end the way it ends when its window is
// closed. The handlers only write to the pipe, and they stay for the rest of the process: a
// signal that comes later, even in the middle of the last save, is absorbed and cannot cut the
// program short. A signal that was already ignored when the program started (nohup) stays
// ignored.
//
// Returns the pipe's read end, non-blocking; every call returns the same one. Returns -1 when
// the pipe cannot be made, and the signals then keep their usual effect.
int CatchExitSignals();

// Empties the pipe; true when a signal had written to it.
bool TakeExitSignals(int readEnd);

}  // namespace glimmertail

// The processors a program of the window runs its threads on.
#pragma once

#include <thread>

namespace cgene::view {

// The processors this process may run on.
int ProcessorsOfThisProcess();

// Lets `thread` run on every processor of this process but the one the calling thread runs on,
// so that it starts at once on another instead of waiting for a turn on this one: a new thread
// is often queued behind the thread that made it for milliseconds.
void KeepOffThisProcessor(std::thread& thread);

}  // namespace cgene::view

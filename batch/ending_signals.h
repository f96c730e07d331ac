// The signals that end cgene-batch: each removes the temporary files of the tables and
// pictures being written before the program ends by it, so that none is left beside them.
#pragma once

namespace cgene::batch {

// Every signal whose default is to end the program, but the interrupt (Ctrl-C cancels a run
// first) and those that ask nothing of it or are let go by design, ends it so.
void RemoveTemporaryFilesAtEndingSignals();

// From now on `signal` ends the program, its temporary files removed first. Safe in a signal
// handler.
void EndAtSignal(int signal) noexcept;

}  // namespace cgene::batch

// Which figures a kept run lies beneath. Axes whose captions agree may still mean other things
// ("Generations" and "Frequency" are the captions of a dozen models), so a kept run lies beneath
// runs of its own figure and of the figures that run the same model (the figure table's model
// unit) on axes of the same captions: figures that compare settings of one model, such as
// I 2-1, I 2-2 and I 2-3, or II 5-1 A, B and C.
#pragma once

#include <vector>

namespace cgene {

// Whether a run kept from figure `kept` lies beneath a run of figure `now`.
bool KeptRunLiesBeneath(int kept, int now);

// The groups of figures that share their kept runs, each of more than one figure, in the order
// of the figure table.
std::vector<std::vector<int>> KeptRunGroups();

}  // namespace cgene

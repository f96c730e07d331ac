#include "window/processors.h"

#include <pthread.h>
#include <sched.h>

namespace cgene::view {

int ProcessorsOfThisProcess() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
  return CPU_COUNT(&allowed);
}

void KeepOffThisProcessor(std::thread& thread) {
  cpu_set_t others;
  CPU_ZERO(&others);
  if (sched_getaffinity(0, sizeof others, &others) != 0) return;
  const int here = sched_getcpu();
  if (here < 0) return;
  CPU_CLR(here, &others);
  if (CPU_COUNT(&others) > 0) {
    pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
  }
}

}  // namespace cgene::view

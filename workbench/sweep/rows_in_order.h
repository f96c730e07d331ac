// The rows of a sweep's tidy table, handed over by the threads that made them as their runs
// finish, written out in the order of the runs: a run's rows wait only for the runs before it.
// One thread writes at a time, outside any lock that the runs take, so that the others go on
// with their runs while it writes.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "workbench/table/tidy_table.h"

namespace cgene {

class RowsInOrder {
 public:
  // `header` goes to `write` before any row, once the rows are let out.
  RowsInOrder(TableWriter write, std::string header);

  // The rows of run k (from 0), finished; safe from any thread. Written at once when every
  // run before k is written and the rows are let out, else kept until then.
  void Hand(std::size_t k, std::string rows);
  // From now on rows are written: the sweep will not be refused for the points its runs keep.
  void LetOut();
  // Every run is over: the header when nothing was written yet, then the rows kept, in the
  // order of their runs, past the runs that never finished.
  void Close();

 private:
  // Writes what is in turn, unless another thread is writing already, which then writes it.
  void WriteInTurn(std::unique_lock<std::mutex>& lock, bool past_gaps);

  TableWriter write_;
  std::string header_;
  std::mutex lock_;  // guards everything below
  std::map<std::size_t, std::string> waiting_;
  std::size_t next_ = 0;  // the run whose rows are next in turn
  bool let_out_ = false;
  bool header_written_ = false;
  bool writing_ = false;
};

}  // namespace cgene

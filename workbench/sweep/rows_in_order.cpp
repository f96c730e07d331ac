/*
 * Puts blocks of text that arrive in any order into the order of their run numbers. Hand, LetOut
 * and Close each change the shared state under lock_ and then call WriteInTurn, where writing_
 * lets one thread at a time call write_.
 */
#include "workbench/sweep/rows_in_order.h"

#include <utility>

namespace cgene {

RowsInOrder::RowsInOrder(TableWriter write, std::string header)
    : write_(std::move(write)), header_(std::move(header)) {}

void RowsInOrder::Hand(std::size_t k, std::string rows) {
  std::unique_lock lock(lock_);
  waiting_.emplace(k, std::move(rows));
  WriteInTurn(lock, false);
}

void RowsInOrder::LetOut() {
  std::unique_lock lock(lock_);
  let_out_ = true;
  WriteInTurn(lock, false);
}

void RowsInOrder::Close() {
  std::unique_lock lock(lock_);
  let_out_ = true;
  WriteInTurn(lock, true);
}

void RowsInOrder::WriteInTurn(std::unique_lock<std::mutex>& lock, bool past_gaps) {
  if (!let_out_ || writing_) return;
  writing_ = true;
  if (!header_written_) {
    header_written_ = true;
    lock.unlock();
    write_(header_);
    lock.lock();
  }
  while (!waiting_.empty() && (past_gaps || waiting_.begin()->first == next_)) {
    auto first = waiting_.begin();
    // Moved out and erased before the lock is released, as other threads may then change waiting_.
    // With runs 0 and 3 waiting, past_gaps takes next_ from 1 to 4.
    std::string rows = std::move(first->second);
    next_ = first->first + 1;
    waiting_.erase(first);
    // The rows handed over meanwhile are taken by this loop, in turn.
    lock.unlock();
    write_(rows);
    lock.lock();
  }
  writing_ = false;
}

}  // namespace cgene

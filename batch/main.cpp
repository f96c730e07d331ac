#include <iostream>
#include <string>
#include <vector>

#include "batch/batch_arguments.h"
#include "batch/batch_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = cgene::batch::ParseBatchArguments(args);
  if (const auto* error = std::get_if<cgene::batch::UsageError>(&parsed)) {
    std::cerr << "cgene-batch: " << error->explanation << " (" << cgene::batch::kUsage << ")\n";
    return 2;
  }
  return cgene::batch::RunBatch(std::get<cgene::batch::BatchArguments>(parsed), std::cout,
                                std::cerr);
}

#include "window/sweep_messages.h"

#include <QStringList>
#include <cstddef>
#include <string>
#include <vector>

namespace cgene::view {
namespace {

// The messages of a sweep's runs that are told, each after its run's number and values; the
// others are counted.
constexpr std::size_t kToldRunMessages = 5;

QString Joined(const std::vector<std::string>& texts, const QString& between) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list.join(between);
}

}  // namespace

QString MessagesOfRuns(const SweepResult& sweep) {
  QStringList told;
  std::size_t more = 0;
  for (std::size_t k = 0; k < sweep.runs.size(); ++k) {
    const SweepRun& run = sweep.runs[k];
    if (!run.finished || run.messages.empty()) continue;
    if (static_cast<std::size_t>(told.size()) == kToldRunMessages) {
      ++more;
      continue;
    }
    told << QString("Run %1 (%2): %3")
                .arg(k + 1)
                .arg(Joined(run.used_values, ", "), Joined(run.messages, " "));
  }
  if (more > 0) told << QString("%1 more runs had messages too.").arg(more);
  return told.join("\n\n");
}

}  // namespace cgene::view

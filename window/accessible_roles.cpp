#include "window/accessible_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "sheet/control_ids.h"

namespace cgene::view {
namespace {

// Qt asks for each class of an object, the most derived first; nothing leaves it to Qt's own.
QAccessibleInterface* RoleOf(const QString& class_name, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (class_name == "cgene::view::MainWindow" || class_name == "cgene::view::FigureAbout") {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  if (class_name == "cgene::view::PlotArea") {
    return new QAccessibleWidget(widget, QAccessible::Chart);
  }
  if (class_name == "QFrame" && widget->objectName().toStdString() == kPageTwoFrameId) {
    return new QAccessibleWidget(widget, QAccessible::Grouping);
  }
  return nullptr;
}

}  // namespace

void GiveWidgetsTheirRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(&RoleOf);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace cgene::view

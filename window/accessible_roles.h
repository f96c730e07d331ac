// The roles that a screen reader gives the window's own widgets, where Qt would call them a
// plain client or a frame: the main window and the description are windows, the plot area is a
// chart, and the frame of rows 16 to 30 groups them.
#pragma once

namespace cgene::view {

// Makes Qt's accessibility give those roles; once is enough, more calls do nothing.
void GiveWidgetsTheirRoles();

}  // namespace cgene::view

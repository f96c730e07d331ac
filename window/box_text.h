// The texts of the window's boxes and labels, kept readable when they do not fit.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <string>

namespace cgene::view {

// Writes a box's text only when it differs, so that the cursor of a box being edited stays;
// a text too long for its box shows its beginning.
void SetBoxText(QLineEdit* box, const std::string& text);

// From now on the box shows its whole text as a tooltip whenever the text is wider than the
// room the box has for it, and shows the beginning of its text whenever it is left, as a text
// field does: a value longer than its box reads from its first digits, not as its tail.
void KeepTextReadable(QLineEdit* box);

// What the box's tooltip tells besides its text (rich text: the meaning of a value box's row),
// shown after the whole text when that is cut, alone when it is not.
void SetBoxTip(QLineEdit* box, const QString& tip);

// The label's place widened to the left, when needed, so that its text fits in its font; the
// right edge stays where it is.
QRect WidenedToTheLeft(const QLabel* label, const QRect& place);

}  // namespace cgene::view

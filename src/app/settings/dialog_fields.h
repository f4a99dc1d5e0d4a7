#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace orv {

// The number a dialog's number field holds: digits only, surrounding blanks
// allowed. Anything else ("", "abc", "-5", "3x") holds no number. A number
// too large for 32 bits reads as the largest one, so a clamp still lands on
// the field's maximum.
std::optional<uint32_t> unsignedNumberIn(const QString& text);

// The field's number, or 0 when it holds none, limited to low..high.
int32_t clampedNumberIn(const QString& text, int32_t low, int32_t high);

// Gives every control under `dialog` its caption as its accessible name: a
// labelled control the text of its label, a button or check box its own
// text (mnemonic ampersands left out). Names already set stay.
void nameControlsByCaption(QWidget* dialog);

// Esc and the window's close box do nothing for a dialog that only its OK
// button closes; reject() still works for callers that need it.
void ignoreEscapeAndClose(QWidget* dialog);

}  // namespace orv

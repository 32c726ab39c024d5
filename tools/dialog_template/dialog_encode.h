// Writes a dialog template in the classic binary form that DIALOG resources
// carry, the form platform/dialogs/dialog_template.h reads back.
#pragma once

#include <vector>

#include "platform/dialogs/dialog_template.h"

// The template must fit its fields: coordinates in 16 signed bits, at most
// 65535 controls and 65535 bytes of creation data each, no NUL in a text.
std::vector<unsigned char> encode_dialog_template(const DialogTemplate& dialog);

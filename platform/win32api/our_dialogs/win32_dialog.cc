// Our dialog manager: modal dialogs built from the program's DIALOG
// resources, run on the calling thread in a window of their own.
#include "platform/win32api/win32_dialog.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_controls.h"
#include "platform/dialogs/dialog_drawing.h"
#include "platform/dialogs/dialog_manager.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/kit/back_end.h"
#include "platform/kit/internal/resources.h"

struct ModuleTag {};

namespace {

const ModuleTag the_program{};

struct RunningDialog {
  HWND handle = 0;
  DLGPROC procedure = nullptr;
  DialogWindowPlan plan;
  std::vector<HWND> control_handles;  // in template order
  bool ended = false;
  INT_PTR result = 0;
};

// The dialogs running, innermost last. Game thread only, like the dialogs.
std::vector<RunningDialog*>& running_dialogs() {
  static auto* const dialogs = new std::vector<RunningDialog*>;
  return *dialogs;
}

RunningDialog* running_dialog(HWND handle) {
  for (RunningDialog* dialog : running_dialogs()) {
    if (dialog->handle == handle) return dialog;
  }
  return nullptr;
}

// Controls are not windows of the display, so their handles are numbers that
// no window's handle can be: X ids never use the top three bits, and the
// web page numbers its windows from 1.
HWND new_control_handle() {
  static HWND next = HWND{1} << 31;
  return next++;
}

std::string resource_name(LPCSTR name) {
  const auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value >> 16 == 0) return "#" + std::to_string(value);
  return name;
}

std::optional<DialogWindowPlan> plan_for(LPCSTR template_name) {
  if (template_name == nullptr) return std::nullopt;
  const Resource* resource = find_resource("DIALOG", resource_name(template_name).c_str());
  if (!resource) return std::nullopt;
  const std::optional<DialogTemplate> dialog =
      parse_dialog_template(resource->data, resource->size);
  if (!dialog) return std::nullopt;
  return plan_dialog(*dialog);
}

void send(RunningDialog& dialog, const DialogMessage& message) {
  const LPARAM control =
      message.control >= 0 ? static_cast<LPARAM>(dialog.control_handles[message.control]) : 0;
  const INT_PTR handled = dialog.procedure(dialog.handle, message.message, message.wParam, control);
  // The default answer to a close request is the Cancel command.
  if (message.message == WM_CLOSE && !handled && !dialog.ended) {
    dialog.procedure(dialog.handle, WM_COMMAND, IDCANCEL, 0);
  }
}

void run_until_ended(RunningDialog& dialog, DialogRun& run) {
  while (!dialog.ended) {
    const DialogInput input = next_dialog_input(dialog.handle);
    const DialogFace before = run.face;
    for (const DialogMessage& message : respond_to_input(dialog.plan, run, input)) {
      send(dialog, message);
      if (dialog.ended) return;
    }
    if (run.face.focused != before.focused || run.face.pushed != before.pushed) {
      Picture content;
      draw_dialog(content, dialog.plan, run.face);
      paint_dialog_window(dialog.handle, content);
    }
  }
}

// Initialises the dialog, then shows it and runs it until it is ended, unless
// its procedure ended it already.
void run_dialog(RunningDialog& dialog, LPARAM init_param) {
  for (std::size_t i = 0; i < dialog.plan.controls.size(); ++i) {
    dialog.control_handles.push_back(new_control_handle());
  }
  running_dialogs().push_back(&dialog);
  DialogRun run;
  const int first = first_tab_stop(dialog.plan);
  const LPARAM first_handle = first >= 0 ? static_cast<LPARAM>(dialog.control_handles[first]) : 0;
  if (dialog.procedure(dialog.handle, WM_INITDIALOG, static_cast<WPARAM>(first_handle),
                       init_param)) {
    run.face.focused = first;
  }
  if (!dialog.ended) {
    Picture content;
    draw_dialog(content, dialog.plan, run.face);
    show_dialog_window(dialog.handle, content);
    run_until_ended(dialog, run);
  }
  running_dialogs().pop_back();
}

}  // namespace

HINSTANCE GetModuleHandleA(LPCSTR name) { return name == nullptr ? &the_program : nullptr; }

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                        LPARAM init_param) {
  if (instance != &the_program || procedure == nullptr) return -1;
  std::optional<DialogWindowPlan> plan = plan_for(template_name);
  if (!plan) return -1;
  RunningDialog dialog;
  dialog.procedure = procedure;
  dialog.plan = std::move(*plan);
  // Only the game window can own a dialog of ours. It is disabled before the
  // dialog's window exists, so that nothing done to it once the dialog can
  // be seen acts on the game.
  const bool owner_disabled = owner != 0 && owner == graphics_window_handle();
  if (owner_disabled) set_dialog_owner_enabled(false);
  dialog.handle =
      open_dialog_window(dialog.plan.caption, dialog.plan.client_width, dialog.plan.client_height);
  if (dialog.handle != 0) {
    // Both title properties in the form the game window's title takes.
    SetWindowTextA(dialog.handle, utf8_to_gbk(dialog.plan.caption).c_str());
    run_dialog(dialog, init_param);
  }
  // As the system's dialog manager does: the owner again first, then the
  // dialog's window goes.
  if (owner_disabled) set_dialog_owner_enabled(true);
  if (dialog.handle == 0) return -1;
  close_dialog_window(dialog.handle);
  return dialog.result;
}

HWND GetDlgItem(HWND dialog_handle, int id) {
  const RunningDialog* dialog = running_dialog(dialog_handle);
  if (!dialog) return 0;
  for (std::size_t i = 0; i < dialog->plan.controls.size(); ++i) {
    if (dialog->plan.controls[i].id == static_cast<std::int16_t>(id))
      return dialog->control_handles[i];
  }
  return 0;
}

BOOL EndDialog(HWND dialog_handle, INT_PTR result) {
  RunningDialog* dialog = running_dialog(dialog_handle);
  if (!dialog) return FALSE;
  dialog->ended = true;
  dialog->result = result;
  return TRUE;
}

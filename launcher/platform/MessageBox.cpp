// Message boxes: a GTK message dialog, and the text on stderr.

#include "launcher/platform/GtkSession.h"
#include "launcher/platform/Window.h"

#include <cstdio>

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  text = text ? text : "";
  caption = caption ? caption : "Error";
  std::fprintf(stderr, "%s: %s\n", caption, text);
  // Without a display GTK cannot start, so only the stderr line is given.
  if (!EnsureGtk()) return IDOK;

  GtkWindow* parent = owner ? GTK_WINDOW(owner->widget) : nullptr;
  // Only MB_ICONERROR gives an error dialog; every other type shows as information.
  const GtkMessageType kind = (type & MB_ICONERROR) == MB_ICONERROR ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO;
  GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, kind, GTK_BUTTONS_OK, "%s", text);
  gtk_window_set_title(GTK_WINDOW(box), caption);
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  while (gtk_events_pending()) gtk_main_iteration();
  return IDOK;
}

#pragma once

// The lines the demo prints on standard output as widgets act: "BUTTON
// DOWN" on every button press, "MENU UP" on every release on a menu bar,
// the charmaps of a text field's face, where a message box was placed.
// Off unless the program switches them on through its application base
// (the demo does), so other programs' output stays their own.
class TraceOutput {
public:
    static void setEnabled(bool on);
    static bool enabled();
    // printf-style; the line is written and flushed only when enabled.
    static void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

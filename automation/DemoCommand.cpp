/*
 * Maps each script command word to its argument bounds and three functions, kept in one table
 * indexed by the DemoStep code. The check function runs when the script is parsed and turns the
 * text arguments into Values, or it rejects them with a message. The start function runs once when
 * the step begins and returns Done, Failed or Waiting. After Waiting, the proceed function is
 * called on each later frame with t, which every entry treats as finished at 1. The static_assert
 * makes the table's order match the step codes, so of(code) can index the table directly.
 */
#include "automation/DemoCommand.h"

#include "automation/DemoControlLocator.h"
#include "automation/DemoOverlay.h"
#include "automation/DemoPicture.h"
#include "automation/DemoPointer.h"
#include "automation/DemoScriptParser.h"
#include "automation/DemoStepRunner.h"
#include "automation/DemoTrace.h"
#include "core/AppWindow.h"
#include "core/GuiEngine.h"
#include "core/GuiWindow.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

using Outcome = DemoCommand::Outcome;
using Args = std::vector<std::string>;
using Values = DemoStep::Values;

// Wraps a name in double quotes for run messages. The text inside is not escaped.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// --- checks shared by several commands --------------------------------------

bool noCheck(const Args&, Values&, std::string&) { return true; }

// The last argument is the time (wait_window, wait_window_closed, wait_value).
bool lastIsSeconds(const Args& args, Values& values, std::string& message) {
    // Uses args.back(), so it relies on minArgs being at least 1 for every command that uses this
    // check. On success values.seconds is always set, which startTimed depends on.
    double seconds = 0;
    if (!DemoScriptParser::parseSeconds(args.back(), seconds)) {
        message = "ungültige Zeit";
        return false;
    }
    values.seconds = seconds;
    return true;
}

// An optional time at `index` (move, move_to).
bool optionalSeconds(const Args& args, size_t index, Values& values, std::string& message) {
    // When the argument is absent, values.seconds stays empty, and DemoPointer::moveDuration then
    // derives the time from the distance and the mouse speed.
    if (args.size() <= index) return true;
    double seconds = 0;
    if (!DemoScriptParser::parseSeconds(args[index], seconds)) {
        message = "ungültige Zeit";
        return false;
    }
    values.seconds = seconds;
    return true;
}

// No argument (left) or a button name (click, mouse_down, mouse_up).
bool buttonCheck(const Args& args, Values& values, std::string& message) {
    // With no argument, values.button keeps its default. An empty argument is rejected outright
    // rather than handed to the parser.
    if (args.empty()) return true;
    if (args[0].empty() || !DemoScriptParser::parseButton(args[0], values.button)) {
        message = "unbekannte Maustaste " + args[0];
        return false;
    }
    return true;
}

// --- runs shared by several commands ----------------------------------------

// The step lasts its time (wait, and the time-outs until their check).
Outcome startTimed(DemoStepRunner& run, const DemoStep& step, std::string&) {
    // Dereferences the optional without a test. This is sound only because each command using
    // startTimed has a check that sets seconds whenever it passes.
    run.duration = *step.values.seconds;
    return Outcome::Waiting;
}

Outcome noWindow(std::string& message) {
    message = "kein Fenster ausgewählt";
    return Outcome::Failed;
}

// A file name a picture is written to or read from.
bool fileNameCheck(const std::string& name, std::string& message) {
    // Rejects an empty name and any name with an embedded NUL byte.
    if (name.empty() || name.find('\0') != std::string::npos) {
        message = "ungültiger Dateiname";
        return false;
    }
    return true;
}

// An optional tolerance per channel at `index` (expect_image, expect_widget_image).
bool toleranceCheck(const Args& args, size_t index, Values& values, std::string& message) {
    // Sets the default first, so that a missing argument still leaves a defined tolerance. An
    // argument given must be a whole number from 0 to 255 per channel.
    values.tolerance = DemoPicture::kDefaultTolerance;
    if (args.size() <= index) return true;
    long tolerance = 0;
    if (!DemoScriptParser::parseInteger(args[index], tolerance) || tolerance < 0 || tolerance > 255) {
        message = "ungültige Toleranz " + args[index];
        return false;
    }
    values.tolerance = static_cast<int>(tolerance);
    return true;
}

// The target window's picture as drawn now, or with a control's name only
// the control's part of it (an item's, for the name of an item).
DemoPicture::Surface pictureOf(DemoStepRunner& run, const std::string* control, std::string& message) {
    // Looks up the control before taking the window's picture, so a name that does not resolve
    // fails without any capture.
    AppWindow* aw = run.pointer.target();
    if (!aw || !aw->root) {
        message = "kein Fenster ausgewählt";
        return nullptr;
    }
    // Stays empty when no control is named. In that case the whole window picture is returned and
    // area is never used.
    SDL_Rect area{};
    if (control) {
        // An object name takes priority. Otherwise findItem must report both an item rectangle and
        // its owning widget, the same lookup order as DemoControlLocator::clickPoint.
        GuiObject* owner = aw->root->findByName(*control);
        if (owner) {
            area = owner->rect();
        } else if (!aw->root->findItem(*control, owner, area) || !owner) {
            message = "Control " + quoted(*control) + " nicht gefunden";
            return nullptr;
        }
    }
    DemoPicture::Surface window = DemoPicture::ofWindow(aw, message);
    if (!window || !control) return window;
    // Cuts the control's rectangle out of the window picture. A null result means the rectangle
    // does not fit inside the window.
    DemoPicture::Surface part = DemoPicture::cut(window.get(), area);
    if (!part) message = "Control " + quoted(*control) + " liegt außerhalb des Fensters";
    return part;
}

// Compares the target window's picture, or a control's part of it, with the
// stored PNG (expect_image, expect_widget_image).
Outcome checkPicture(DemoStepRunner& run, const std::string* control, const std::string& file, int tolerance,
                     std::string& message) {
    // On failure, the message comes from pictureOf or from DemoPicture::matches, whichever failed
    // first.
    DemoPicture::Surface picture = pictureOf(run, control, message);
    if (!picture || !DemoPicture::matches(picture.get(), file, tolerance, message)) return Outcome::Failed;
    return Outcome::Done;
}

// The pointer heads for a point of the target window.
Outcome startMove(DemoStepRunner& run, const DemoStep& step, SDL_Point windowPoint) {
    // beginMove returns the distance to travel. moveDuration turns it into seconds: the explicit
    // time if one was given, otherwise a time derived from that distance and run.mouseSpeed.
    const double distance = run.pointer.beginMove(windowPoint);
    run.duration = DemoPointer::moveDuration(distance, run.mouseSpeed, step.values.seconds);
    return Outcome::Waiting;
}

Outcome continueMove(DemoStepRunner& run, const DemoStep&, double t, std::string&) {
    // Advances the pointer to fraction t of the path on each frame. The step ends on the frame
    // where t reaches 1.
    run.pointer.moveAlong(t);
    return t >= 1 ? Outcome::Done : Outcome::Waiting;
}

// Waits until a window with the title is there (opening) or gone.
Outcome awaitWindow(DemoStepRunner& run, const std::string& title, bool opening, double t, std::string& message) {
    // Tests the window's presence before the time-out, so a window that appears or vanishes on the
    // last frame still counts as success.
    if ((run.windowByTitle(title) != nullptr) == opening) return Outcome::Done;
    if (t < 1) return Outcome::Waiting;
    message = std::string("Zeitüberschreitung bei ") + (opening ? "Öffnen" : "Schließen") + " von Fenster " +
              quoted(title);
    return Outcome::Failed;
}

// --- the table --------------------------------------------------------------

constexpr DemoCommand kCommands[] = {
    {.word = "scene", .minArgs = 1, .maxArgs = 1,
     .check = noCheck,
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string&) {
         // Logs the scene name. It then goes either to the scene file, with the milliseconds since
         // the run started, or to an on-screen caption, never to both.
         const std::string& name = step.arguments[0];
         SDL_Log("Demo-Szene: %s", DemoTrace::printable(name).c_str());
         if (run.trace.writesScenes())
             run.trace.appendSceneLine(run.lastTick - run.startTick, name);
         else
             run.overlay.showCaption(name, run.lastTick);
         return Outcome::Done;
     },
     .proceed = nullptr},

    {.word = "wait", .minArgs = 1, .maxArgs = 1,
     .check = lastIsSeconds,
     .start = startTimed,
     .proceed = [](DemoStepRunner&, const DemoStep&, double t, std::string&) {
         return t >= 1 ? Outcome::Done : Outcome::Waiting;
     }},

    {.word = "window", .minArgs = 1, .maxArgs = 1,
     .check = noCheck,
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         // Picks the window by title, and every later step that needs a window acts on it. An
         // unknown title fails the step at once.
         AppWindow* aw = run.windowByTitle(step.arguments[0]);
         if (!aw) {
             message = "Fenster " + quoted(step.arguments[0]) + " nicht gefunden";
             return Outcome::Failed;
         }
         run.pointer.select(aw);
         return Outcome::Done;
     },
     .proceed = nullptr},

    // values: x, y (window coordinates), seconds when given.
    {.word = "move", .minArgs = 2, .maxArgs = 3,
     .check = [](const Args& args, Values& values, std::string& message) {
         // Clamps to plus or minus one million before the int cast, so huge script values cannot
         // overflow. For example, 5000000 becomes 1000000.
         long x = 0, y = 0;
         if (!DemoScriptParser::parseInteger(args[0], x) || !DemoScriptParser::parseInteger(args[1], y)) {
             message = "ungültige Koordinate";
             return false;
         }
         values.x = static_cast<int>(std::clamp<long>(x, -1000000, 1000000));
         values.y = static_cast<int>(std::clamp<long>(y, -1000000, 1000000));
         return optionalSeconds(args, 2, values, message);
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         // Fails at once without a target window, because the coordinates are relative to that
         // window.
         if (!run.pointer.target()) return noWindow(message);
         return startMove(run, step, SDL_Point{step.values.x, step.values.y});
     },
     .proceed = continueMove},

    // values: seconds when given.
    {.word = "move_to", .minArgs = 1, .maxArgs = 2,
     .check = [](const Args& args, Values& values, std::string& message) {
         return optionalSeconds(args, 1, values, message);
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         // clickPoint fails with its own message when no window is selected, so no separate
         // noWindow test is needed here.
         SDL_Point point{};
         if (!run.locator.clickPoint(step.arguments[0], point, message)) return Outcome::Failed;
         return startMove(run, step, point);
     },
     .proceed = continueMove},

    // values: seconds = pixels per second.
    {.word = "mouse_speed", .minArgs = 1, .maxArgs = 1,
     .check = [](const Args& args, Values& values, std::string& message) {
         // Reuses the seconds parser for a plain number. The test !(speed > 0) also rejects NaN,
         // and the value is stored in values.seconds as pixels per second.
         double speed = 0;
         if (!DemoScriptParser::parseSeconds(args[0], speed) || !(speed > 0)) {
             message = "ungültige Geschwindigkeit";
             return false;
         }
         values.seconds = speed;
         return true;
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string&) {
         run.mouseSpeed = *step.values.seconds;
         return Outcome::Done;
     },
     .proceed = nullptr},

    // values: button.
    {.word = "click", .minArgs = 0, .maxArgs = 1,
     .check = buttonCheck,
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string&) {
         // Clears the recorded commands before the input, so a later wait_command sees only
         // commands this click caused.
         run.recordedCommands.clear();
         run.pointer.press(step.values.button);
         // Holds the button down for kClickSeconds and releases it on the frame where t reaches 1.
         run.duration = DemoStepRunner::kClickSeconds;
         return Outcome::Waiting;
     },
     .proceed = [](DemoStepRunner& run, const DemoStep& step, double t, std::string&) {
         if (t < 1) return Outcome::Waiting;
         run.pointer.release(step.values.button);
         return Outcome::Done;
     }},

    {.word = "mouse_down", .minArgs = 0, .maxArgs = 1,
     .check = buttonCheck,
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string&) {
         // Presses without releasing. A later mouse_up step sends the release.
         run.recordedCommands.clear();
         run.pointer.press(step.values.button);
         return Outcome::Done;
     },
     .proceed = nullptr},

    {.word = "mouse_up", .minArgs = 0, .maxArgs = 1,
     .check = buttonCheck,
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string&) {
         // Unlike the other input steps, this one leaves the recorded commands as they are.
         run.pointer.release(step.values.button);
         return Outcome::Done;
     },
     .proceed = nullptr},

    // values: steps.
    {.word = "wheel", .minArgs = 1, .maxArgs = 1,
     .check = [](const Args& args, Values& values, std::string& message) {
         // Clamps to the 32-bit int range before the cast.
         long steps = 0;
         if (!DemoScriptParser::parseInteger(args[0], steps)) {
             message = "ungültige Schrittzahl";
             return false;
         }
         values.steps = static_cast<int>(std::clamp<long>(steps, INT32_MIN, INT32_MAX));
         return true;
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         // Requires a target window, like move. The wheel is sent to the pointer's current
         // position.
         if (!run.pointer.target()) return noWindow(message);
         run.recordedCommands.clear();
         run.pointer.wheel(step.values.steps);
         return Outcome::Done;
     },
     .proceed = nullptr},

    // values: key, mod.
    {.word = "key", .minArgs = 1, .maxArgs = 1,
     .check = [](const Args& args, Values& values, std::string& message) {
         // parseKeySpec fills in both the key and its modifiers from one argument.
         if (!DemoScriptParser::parseKeySpec(args[0], values.key, values.mod)) {
             message = "unbekannte Taste " + args[0];
             return false;
         }
         return true;
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string&) {
         run.recordedCommands.clear();
         run.pointer.key(step.values.key, step.values.mod);
         return Outcome::Done;
     },
     .proceed = nullptr},

    {.word = "type", .minArgs = 1, .maxArgs = 1,
     .check = [](const Args& args, Values&, std::string& message) {
         // Accepts at most 31 bytes. A 32-byte text is already rejected.
         if (args[0].size() >= 32) {
             message = "Text zu lang";
             return false;
         }
         return true;
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string&) {
         run.recordedCommands.clear();
         run.pointer.type(step.arguments[0]);
         return Outcome::Done;
     },
     .proceed = nullptr},

    // values: seconds (the time-out).
    {.word = "wait_window", .minArgs = 2, .maxArgs = 2,
     .check = lastIsSeconds,
     .start = startTimed,
     .proceed = [](DemoStepRunner& run, const DemoStep& step, double t, std::string& message) {
         return awaitWindow(run, step.arguments[0], true, t, message);
     }},

    {.word = "wait_window_closed", .minArgs = 2, .maxArgs = 2,
     .check = lastIsSeconds,
     .start = startTimed,
     .proceed = [](DemoStepRunner& run, const DemoStep& step, double t, std::string& message) {
         return awaitWindow(run, step.arguments[0], false, t, message);
     }},

    // values: seconds (the time-out), command.
    {.word = "wait_command", .minArgs = 2, .maxArgs = 3,
     .check = [](const Args& args, Values& values, std::string& message) {
         // Parses the time first, since it is always the last argument. The command is the first
         // argument, and with three arguments the middle one is a name that must also match.
         if (!lastIsSeconds(args, values, message)) return false;
         if (!DemoScriptParser::parseCommand(args[0], values.command)) {
             message = "unbekanntes Kommando " + args[0];
             return false;
         }
         return true;
     },
     .start = startTimed,
     .proceed = [](DemoStepRunner& run, const DemoStep& step, double t, std::string& message) {
         const bool byName = step.arguments.size() == 3;
         // Scans every command recorded since the last input step on each frame. Any match,
         // earlier or in this frame, ends the wait.
         for (const DemoStepRunner::RecordedCommand& c : run.recordedCommands)
             if (c.code == step.values.command && (!byName || c.name == step.arguments[1])) return Outcome::Done;
         if (t < 1) return Outcome::Waiting;
         message = "Zeitüberschreitung beim Warten auf Kommando " + step.arguments[0];
         return Outcome::Failed;
     }},

    {.word = "set", .minArgs = 2, .maxArgs = 2,
     .check = noCheck,
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         // Reads the current value before anything else, so a control that has no value fails
         // before anything is changed. The value read is not used further.
         const std::string& name = step.arguments[0];
         GuiObject* object = nullptr;
         std::string item, current;
         if (!run.locator.resolve(name, object, item, message) ||
             !DemoControlLocator::read(object, item, name, current, message))
             return Outcome::Failed;
         // Clears the recorded commands before the write, so commands the write itself triggers
         // are seen by a following wait_command.
         run.recordedCommands.clear();
         if (!DemoControlLocator::write(object, item, name, step.arguments[1], message)) return Outcome::Failed;
         return Outcome::Done;
     },
     .proceed = nullptr},

    {.word = "expect", .minArgs = 2, .maxArgs = 2,
     .check = noCheck,
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         // Compares the exact strings, with no trimming and no numeric comparison.
         const std::string &name = step.arguments[0], &expected = step.arguments[1];
         std::string actual;
         if (!run.locator.read(name, actual, message)) return Outcome::Failed;
         if (actual != expected) {
             message = quoted(name) + " hat " + quoted(actual) + " statt " + quoted(expected);
             return Outcome::Failed;
         }
         return Outcome::Done;
     },
     .proceed = nullptr},

    // values: seconds (the time-out).
    {.word = "wait_value", .minArgs = 3, .maxArgs = 3,
     .check = lastIsSeconds,
     .start = startTimed,
     .proceed = [](DemoStepRunner& run, const DemoStep& step, double t, std::string& message) {
         // A control that cannot be found or read fails the step at once instead of waiting for
         // the time-out.
         const std::string &name = step.arguments[0], &expected = step.arguments[1];
         std::string actual;
         if (!run.locator.read(name, actual, message)) return Outcome::Failed;
         if (actual == expected) return Outcome::Done;
         if (t < 1) return Outcome::Waiting;
         message = "Zeitüberschreitung: " + quoted(name) + " hat " + quoted(actual) + " statt " + quoted(expected);
         return Outcome::Failed;
     }},

    // Writes a PNG of the target window as it is drawn now; with a control's
    // name first, of that control alone.
    {.word = "capture", .minArgs = 1, .maxArgs = 2,
     .check = [](const Args& args, Values&, std::string& message) {
         // The file name is always the last argument. With two arguments, the first names the
         // control.
         return fileNameCheck(args.back(), message);
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         // The file name is still checked at parse time, but the control name is only resolved
         // when the step runs.
         const bool ofControl = step.arguments.size() == 2;
         DemoPicture::Surface picture = pictureOf(run, ofControl ? &step.arguments[0] : nullptr, message);
         if (!picture || !DemoPicture::save(picture.get(), step.arguments.back(), message)) return Outcome::Failed;
         return Outcome::Done;
     },
     .proceed = nullptr},

    // values: tolerance.
    {.word = "expect_image", .minArgs = 1, .maxArgs = 2,
     .check = [](const Args& args, Values& values, std::string& message) {
         // Arguments are the file and an optional tolerance.
         return fileNameCheck(args[0], message) && toleranceCheck(args, 1, values, message);
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         return checkPicture(run, nullptr, step.arguments[0], step.values.tolerance, message);
     },
     .proceed = nullptr},

    // values: tolerance.
    {.word = "expect_widget_image", .minArgs = 2, .maxArgs = 3,
     .check = [](const Args& args, Values& values, std::string& message) {
         // Arguments are the control, the file and an optional tolerance.
         return fileNameCheck(args[1], message) && toleranceCheck(args, 2, values, message);
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         return checkPicture(run, &step.arguments[0], step.arguments[1], step.values.tolerance, message);
     },
     .proceed = nullptr},

    // values: x, y (the new width and height of the target window).
    {.word = "window_size", .minArgs = 2, .maxArgs = 2,
     .check = [](const Args& args, Values& values, std::string& message) {
         // Limits both sides to the range 1 to 8192, so the int casts below cannot overflow. The
         // width and height reuse values.x and values.y.
         long w = 0, h = 0;
         if (!DemoScriptParser::parseInteger(args[0], w) || !DemoScriptParser::parseInteger(args[1], h) || w < 1 ||
             h < 1 || w > 8192 || h > 8192) {
             message = "ungültige Fenstergröße (1 bis 8192)";
             return false;
         }
         values.x = static_cast<int>(w);
         values.y = static_cast<int>(h);
         return true;
     },
     .start = [](DemoStepRunner& run, const DemoStep& step, std::string& message) {
         // Fails without a target window, since the step resizes that window.
         AppWindow* aw = run.pointer.target();
         if (!aw) return noWindow(message);
         // The loop sees the new size before the next step and lays out.
         SDL_SetWindowSize(aw->window, step.values.x, step.values.y);
         return Outcome::Done;
     },
     .proceed = nullptr},

    {.word = "finish", .minArgs = 0, .maxArgs = 0,
     .check = noCheck,
     .start = [](DemoStepRunner& run, const DemoStep&, std::string&) {
         // Ends the run as finished. The step also returns Done.
         run.endRun(DemoStepRunner::Finished);
         return Outcome::Done;
     },
     .proceed = nullptr},
};

// Every code from 0 to Finish needs exactly one entry, placed at its own index.
static_assert(std::size(kCommands) == DemoStep::Finish + 1, "one command per DemoStep::Code, in code order");

}  // namespace

// Returns null for any code outside the table, including negative codes.
const DemoCommand* DemoCommand::of(int code) {
    if (code < 0 || code >= static_cast<int>(std::size(kCommands))) return nullptr;
    return &kCommands[code];
}

// Finds a word by exact, case-sensitive comparison in a linear scan of the table.
const DemoCommand* DemoCommand::byWord(std::string_view word) {
    for (const DemoCommand& c : kCommands)
        if (word == c.word) return &c;
    return nullptr;
}

// Returns an empty string for an unknown code, so callers can format the result without testing
// for null.
const char* DemoCommand::wordOf(int code) {
    const DemoCommand* c = of(code);
    return c ? c->word : "";
}

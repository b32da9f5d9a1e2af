// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A screen is declared as data: a window record, a layout table (one row per
// control, in creation order, parents before children) and a timer table.
// Rows name the screen's fields and handlers by pointer to member, so every
// binding is checked by the compiler.

#include "Controls.h"
#include "Scheduler.h"
#include "Screen.h"

#include <span>
#include <variant>

namespace frame {

// A row's Name and field from one mention of the field, in a unit that calls
// its screen class F: {NAMED(Image8), ...} is {"Image8", &F::Image8, ...}.
#define NAMED(field) #field, &F::field

struct WindowTag {};
// The parent of the controls that sit directly on the screen.
inline constexpr WindowTag window{};

// One control field of `Form`, whatever its kind.
template <class Form>
class ControlRef {
public:
    ControlRef() = default;
    ControlRef(WindowTag) {}
    template <class C>
    ControlRef(C Form::*member) : member_(member) {}

    // The control in `form`, or nullptr for the window itself.
    QWidget *in(Form &form) const
    {
        QWidget *control = nullptr;
        visit(form, [&control](QWidget &c) { control = &c; });
        return control;
    }

    // Calls `use` with the control in `form`, as its own kind.
    template <class Use>
    void visit(Form &form, Use &&use) const
    {
        std::visit(
            [&](auto member) {
                if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                    use(form.*member);
            },
            member_);
    }

private:
    std::variant<std::monostate, Panel Form::*, Label Form::*, Image Form::*, Button Form::*,
                 BitButton Form::*>
        member_;
};

struct Font {
    int px = 11;
    Colour colour = Colour::clWindowText;
    bool bold = false;
};

// Every property a row may set; each default is the kind's own.
struct Look {
    Colour colour = Colour::Default;
    int bevel = 1;
    Font font = {};
    const char *caption = nullptr;  // UTF-8, drawn exactly as stored
    // For assistive technology (UTF-8): a panel's meaning; a label's or a
    // button's words as a teacher reads them aloud, where the drawn caption
    // differs: in another order, with its typing slips mended, Latin letters
    // spelled as they are said.
    const char *name = nullptr;
    const char *picture = nullptr;  // embedded file, e.g. "Form5_Image8.jpg"
    bool autoSize = false;
    bool stretch = false;
    bool center = false;
    bool visible = true;
};

template <class Form>
struct LayoutRecord {
    const char *name;  // the control's Name, its Qt object name
    ControlRef<Form> control;
    ControlRef<Form> parent;
    int left, top, width, height;
    Look look = {};
    void (Form::*onClick)() = nullptr;
    void (Form::*onDblClick)() = nullptr;
};

struct WindowLook {
    Colour colour = Colour::clBtnFace;
    BorderIcons borderIcons = BorderIcons::None;
    bool icon = true;  // carries the window icon
    bool rightToLeft = false;
    // The screen's topic, for assistive technology (UTF-8); the title bar
    // keeps the institution line.
    const char *name = nullptr;
    const char *description = nullptr;
};

// Left, Top, Width and Height are the outer frame's.
template <class Form>
struct WindowRecord {
    int left, top, width, height;
    WindowLook look = {};
    void (Form::*onCreate)() = nullptr;
};

template <class Form>
struct TimerRecord {
    const char *name;
    TTimer Form::*timer;
    int interval;
    bool enabled;
    void (Form::*onTimer)();
};

// Applies one row's properties to its control (kind by kind).
void applyLook(Panel &panel, const Look &look);
void applyLook(Label &label, const Look &look);
void applyLook(Image &image, const Look &look);
void applyLook(QPushButton &button, const Look &look);

template <class Form>
void build(Form &form, const WindowRecord<Form> &window,
           std::type_identity_t<std::span<const LayoutRecord<Form>>> layout,
           std::type_identity_t<std::span<const TimerRecord<Form>>> timers = {})
{
    form.setWindowProperties(window.left, window.top, window.width, window.height,
                             colourValue(window.look.colour), window.look.borderIcons,
                             window.look.icon, window.look.rightToLeft);
    form.setAccessibleName(QString::fromUtf8(window.look.name));
    form.setAccessibleDescription(QString::fromUtf8(window.look.description));
    for (const LayoutRecord<Form> &row : layout) {
        row.control.visit(form, [&](auto &control) {
            control.setObjectName(QLatin1String(row.name));
            form.addControl(control, row.parent.in(form));
            control.setGeometry(row.left, row.top, row.width, row.height);
            auto bind = [&form](void (Form::*handler)()) {
                return [&form, handler] { (form.*handler)(); };
            };
            if (row.onClick)
                control.setOnClick(bind(row.onClick));
            if constexpr (std::is_base_of_v<StageControl, std::remove_reference_t<decltype(control)>>)
                if (row.onDblClick)
                    control.setOnDblClick(bind(row.onDblClick));
            applyLook(control, row.look);
            control.setVisible(row.look.visible);
        });
    }
    form.finishBuild();
    for (const TimerRecord<Form> &row : timers) {
        TTimer &timer = form.*row.timer;
        form.addTimer(QLatin1String(row.name), timer, row.enabled);
        timer.bind(form.scheduler(), row.interval, [&form, handler = row.onTimer] {
            (form.*handler)();
        });
        timer.setEnabled(row.enabled);  // layout timers count from the moment the screen exists
    }
    if (window.onCreate)
        form.setOnCreate([&form, handler = window.onCreate] { (form.*handler)(); });
}

}  // namespace frame

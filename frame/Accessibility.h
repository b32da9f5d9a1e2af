// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology hears of the frame's own controls. Labels are
// static text named by their words as they are said; pictures are graphics
// named by what they say and described by how they look, in the text written
// beside their source; panels are named groups where they
// mean something and unnamed fillers where they only decorate; clickable
// panels and pictures offer the press action, which runs their click handler.
// Buttons keep Qt's own accessible buttons, named by their clean words.
// Children are read as the learner reads: right to left, then top to bottom.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace frame {

class Screen;

// Makes the frame's controls known to Qt's accessibility; safe to call again.
void installAccessibility();

// The words of a drawn text as a reader says them: without kashida, bidi
// marks and the blanks that only space it out.
QString spokenText(const QString &drawn);

// `controls` (of one window) top to bottom, and right to left within a line.
QList<QWidget *> inReadingOrder(QList<QWidget *> controls);

// Tells assistive technology that `control` has been shown or hidden. Qt says
// only whether it is showing; a reader that has read the control while it was
// hidden would otherwise keep it "not visible" for good.
void tellVisibility(QWidget &control, bool visible);

// Where the platform has no screen reader of its own to tell (a web page's
// canvas), `listener` hears every screen's words as they are said; empty
// stops it.
void listenToAnnouncements(std::function<void(const QString &words)> listener);

// What a screen says of the controls a click brings: at once, as the click
// shows them, their texts in reading order of the places where they will
// rest and then what their pictures say, as a notification, without
// moving the keyboard focus. Once at rest, readers learn that what slid in
// is showing, and hear only what came with the end of the motion. Only the
// screen in front speaks, and never the words its window's name has said.
class Announcer {
public:
    explicit Announcer(Screen &screen);

    // `control` has come on stage where it stays or is on its way to
    // `restsAt` (its place in its parent), or is moved there by a motion, or
    // was in sight already and has only been set at rest (nothing new to
    // say). What a motion shows only when it ends arrives then.
    enum Coming { Shown, Moving, InSight };
    void arrive(QWidget &control, QPoint restsAt, Coming coming = Shown);
    void arrive(QWidget &control);
    // Says at once what has arrived and will be in sight at rest.
    void speak();
    // What has arrived is at rest: tell readers what of it is in sight, and
    // say what of it has not been said on its way.
    void settle();
    // Whether `control` has been said on its way and is not yet at rest.
    bool onItsWay(const QWidget &control) const;
    // Says what of the screen is in sight now: it has come to the front again.
    void summarise();
    // The words last said, for as long as the notification shows.
    QString lastWords() const;
    // Hides the notification, so that showing the screen again repeats nothing.
    void silence();
    // While held, what arrives is not said (a replay on the fast clock).
    void hold(bool on);

private:
    struct Arrival {
        QPointer<QWidget> control;
        QPoint restsAt;
        Coming coming;
    };
    void say(const std::vector<Arrival> &arrivals);
    Screen &screen_;
    QWidget *notice_;
    std::vector<Arrival> arrived_;
    std::vector<Arrival> said_;  // spoken on their way, not yet at rest
    bool held_ = false;
};

}  // namespace frame

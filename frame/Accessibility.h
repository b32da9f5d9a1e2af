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
#include <QPointer>
#include <QString>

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

// What a screen says of the controls each step brings: once they are all at
// rest, their texts in reading order and then what their pictures say,
// as a notification, without moving the keyboard focus. Only the screen in
// front speaks, and never the words its window's name has already said.
class Announcer {
public:
    explicit Announcer(Screen &screen);

    // `control` has come on stage, or is on its way.
    void arrive(QWidget &control);
    // What has arrived is at rest: say what of it is in sight.
    void settle();
    // The words last said, for as long as the notification shows.
    QString lastWords() const;
    // Hides the notification, so that showing the screen again repeats nothing.
    void silence();
    // While held, what arrives is not said (a replay on the fast clock).
    void hold(bool on);

private:
    Screen &screen_;
    QWidget *notice_;
    std::vector<QPointer<QWidget>> arrived_;
    bool held_ = false;
};

}  // namespace frame

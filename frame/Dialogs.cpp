// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"

#include "Accessibility.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace frame {

QString applicationTitle() { return QStringLiteral("تطور جملة ميكانيكية"); }

namespace {

// The window frame around `window`'s client area once a window manager has
// framed it; nothing before. Asked of the window system each time: the
// widget's own copy is brought up to date only when the client area moves,
// and a frame that grows around a window that stays put never moves it. A
// window manager may also first put a window into a frame that has no size
// yet (openbox's is 1×1 for a moment): margins that come out negative are
// such a frame, not the one to come.
std::optional<QMargins> frameOf(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (frame.isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0
        || frame.bottom() < 0)
        return std::nullopt;
    return frame;
}

// A message box whose frame is centred on the free area of the screen of the
// window it opens over (the projector's, where the lesson is there). Its size
// is final only once it is shown, and its frame known only once the window
// manager has framed it, which no event announces: it is centred as it is
// shown, with the frame of the window it opens over standing in for its own,
// and again once its own frame is known, whatever the window manager reported
// before, until it has stayed centred for a moment (a window manager may
// place it after framing).
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString &title, const QString &text)
        : QMessageBox(icon, title, text)
    {
        waitForFrame_.setInterval(20);
        connect(&waitForFrame_, &QTimer::timeout, this, [this] {
            if (const std::optional<QMargins> frame = frameOf(*this)) {
                const QRect centred = centredClientArea(*frame);
                if (geometry() != centred) {
                    setGeometry(centred);
                    steady_ = 0;
                } else if (++steady_ == kSteady) {
                    waitForFrame_.stop();
                }
            }
            // Without a frame the stand-in stays: a window manager that draws none.
            if (++waited_ == kLongestWait)
                waitForFrame_.stop();
        });
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        const QWidget *behind = QApplication::activeWindow();
        std::optional<QMargins> standIn;
        if (behind && behind != this)
            standIn = frameOf(*behind);
        setGeometry(centredClientArea(standIn.value_or(QMargins())));
        waitForFrame_.start();
    }

private:
    // In 20 ms ticks: centred for a second is done; after ten seconds (a busy
    // desktop may take that long to frame a window) it is left where it is.
    static constexpr int kSteady = 50, kLongestWait = 500;

    // The client area: move() would place the frame Qt knows of, which may be
    // none yet, or one without a size.
    QRect centredClientArea(QMargins frame) const
    {
        QRect outer = QRect(QPoint(), size()).marginsAdded(frame);
        // Qt opens a dialog on the screen of the window it opens over.
        outer.moveCenter(screen()->availableGeometry().center());
        return {outer.topLeft() + QPoint(frame.left(), frame.top()), size()};
    }

    QTimer waitForFrame_;
    int waited_ = 0, steady_ = 0;
};

}  // namespace

void askConfirmation(const QString &message, const QString &spoken,
                     std::function<void(Answer)> answered)
{
    // The left-to-right mark gives the message the same base direction as the
    // screens' labels: the Arabic run first, the Latin name after it.
    auto *box = new CentredMessageBox(QMessageBox::Question, QStringLiteral("Confirmation"),
                                      QChar(0x200E) + message);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // One role for both buttons, so that no platform's button order swaps
    // them: "&Oui" stays on the left, the pair centred under the message.
    QPushButton *yes = box->addButton(QStringLiteral("&Oui"), QMessageBox::ActionRole);
    QPushButton *no = box->addButton(QStringLiteral("&Non"), QMessageBox::ActionRole);
    box->findChild<QDialogButtonBox *>()->setCenterButtons(true);
    // Readers say the words, without the mark that only sets the direction.
    if (auto *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        text->setAccessibleName(spokenText(spoken.isEmpty() ? message : spoken));
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    yes->setFocus();
    QObject::connect(box, &QDialog::finished, box, [box, yes, no, answered = std::move(answered)] {
        const QAbstractButton *clicked = box->clickedButton();
        answered(clicked == yes ? Answer::Yes : clicked == no ? Answer::No : Answer::Dismissed);
    });
#if COURSEWARE_NESTED_EVENT_LOOPS
    box->exec();
#else
    box->setModal(true);
    box->show();
#endif
}

void showPlatformError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok);
    box.exec();
}

}  // namespace frame

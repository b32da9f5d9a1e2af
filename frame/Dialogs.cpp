#include "Dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace frame {

QString applicationTitle() { return QStringLiteral("تطور جملة ميكانيكية"); }

namespace {

// The window frame around `window`'s client area; empty until a window
// manager has framed it.
QMargins frameOf(const QWidget &window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A message box whose frame is centred on the desktop. Its size is final only
// once it is shown, and its frame known only once the window manager has framed
// it, which no event announces: it is centred as it is shown, with the frame of
// the window it opens over standing in for its own, and again as soon as its
// own frame is known.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString &title, const QString &text)
        : QMessageBox(icon, title, text)
    {
        waitForFrame_.setInterval(20);
        connect(&waitForFrame_, &QTimer::timeout, this, [this] {
            // After a second the stand-in stays: Qt may have asked for the frame
            // before the window manager set it, and then it never learns it.
            const QMargins frame = frameOf(*this);
            if (!frame.isNull())
                centre(frame);
            if (!frame.isNull() || ++waited_ == 50)
                waitForFrame_.stop();
        });
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        const QWidget *behind = QApplication::activeWindow();
        centre(behind && behind != this ? frameOf(*behind) : QMargins());
        waitForFrame_.start();
    }

private:
    void centre(QMargins frame)
    {
        QRect outer = QRect(QPoint(), size()).marginsAdded(frame);
        outer.moveCenter(screen()->availableGeometry().center());
        // move() places the client area inside the frame Qt knows of, which
        // may be none yet.
        const QPoint knownFrame = geometry().topLeft() - pos();
        move(outer.topLeft() + QPoint(frame.left(), frame.top()) - knownFrame);
    }

    QTimer waitForFrame_;
    int waited_ = 0;
};

}  // namespace

Answer askConfirmation(const QString &message)
{
    // The left-to-right mark gives the message the same base direction as the
    // screens' labels: the Arabic run first, the Latin name after it.
    CentredMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"),
                          QChar(0x200E) + message);
    // One role for both buttons, so that no platform's button order swaps
    // them: "&Oui" stays on the left, the pair centred under the message.
    QPushButton *yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::ActionRole);
    QPushButton *no = box.addButton(QStringLiteral("&Non"), QMessageBox::ActionRole);
    box.findChild<QDialogButtonBox *>()->setCenterButtons(true);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    yes->setFocus();
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Dismissed;
}

void showPlatformError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok);
    box.exec();
}

}  // namespace frame

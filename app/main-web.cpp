// The courseware as a web page. It takes no command line: the projector's
// fit is the page's own, at any size, and what a screen reader hears on the
// desktop goes to the page's live region, since the canvas says nothing. A
// page cannot end itself: "Oui" closes the lesson and the page offers to
// start it again. The teacher's handout is the page's download, beside the
// program.

#include "app/Projector.h"
#include "app/Startup.h"
#include "frame/Accessibility.h"
#include "screens/ScreenRegistry.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <emscripten/val.h>

namespace {

using emscripten::val;

// Qt for WebAssembly draws each window's frame itself, in CSS pixels at any
// scale: a 4 px border around its title bar (18 px) and around its client
// area, 3 px taller in all than the classic frame.
constexpr QSize kPageFrame(8, 30);

// What the page leaves the lesson (its canvas, below the page's own bar), in
// CSS pixels.
QSize viewport()
{
    const val canvas = val::global("document").call<val>("getElementById", std::string("screen"));
    return {canvas["clientWidth"].as<int>(), canvas["clientHeight"].as<int>()};
}

// Every window scaled by the largest factor at which all of them fit the
// viewport, and the whole layout centred on it: at start, and again whenever
// the viewport changes (the browser's window resized, a phone turned).
class PageFit : public QObject {
public:
    explicit PageFit(ScreenRegistry &screens) : screens_(screens), bounds_(app::layoutBounds(screens))
    {
        fit();
        connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, this, &PageFit::fit);
    }

    void fit()
    {
        const qreal scale = app::exactFittingScale(bounds_.size(), viewport(), kPageFrame);
        QHighDpiScaling::setGlobalFactor(scale);
        // Centred on the lesson's part of the page as Qt counts it at that
        // scale: the screen, which begins below the page's own bar.
        const QPoint shift =
            app::centringShift(bounds_, QGuiApplication::primaryScreen()->geometry(), scale, kPageFrame);
        if (qFuzzyCompare(scale, scale_) && shift == shift_)
            return;
        app::shiftWindows(screens_, shift - shift_);
        // Windows already shown take their places and sizes at the new scale.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (QWindow *handle = window->windowHandle())
                handle->setGeometry(window->geometry());
            // Drawn again whole, at the new scale.
            window->update();
            for (QWidget *control : window->findChildren<QWidget *>())
                control->update();
        }
        scale_ = scale;
        shift_ = shift;
    }

private:
    ScreenRegistry &screens_;
    const QRect bounds_;
    qreal scale_ = 1;
    QPoint shift_;
};

// The page's own words, in its live region: assistive technology reads them
// out as they change.
void sayOnPage(const QString &words)
{
    val::global("document")
        .call<val>("getElementById", std::string("words"))
        .set("textContent", words.toStdString());
}

// The lesson's windows close and the page says that the lesson is over.
// The program itself stays loaded, out of sight, until the page is left or
// started again: a page cannot end its program from inside one of its
// handlers without tearing down what that handler still uses.
void closeLesson()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    val::global("window").call<void>("lessonClosed");
}

}  // namespace

int main(int argc, char **argv)
{
    app::Application application(argc, argv);
    app::Program program({.endProgram = closeLesson});
    frame::listenToAnnouncements(sayOnPage);
    PageFit fit(program.screens);
    program.start();
    return application.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clipping, stacking, clicks, keyboard and pictures, shown on a
// small screen built from its own layout table.

#include "frame/Guided.h"

#include <QApplication>
#include <QBackingStore>
#include <QBuffer>
#include <QTest>

using namespace frame;
using enum Colour;

namespace {

// Encodes the picture in memory at quality 100. JPEG stays lossy even then, so a decoded solid
// colour may be slightly off, which is why the colour checks on pictures go through near() rather
// than plain equality.
QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each of the three channels must lie within the tolerance on its own: with the default 12, a red
// of 243 still matches 255 and 242 does not.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

// The controls are plain members that the layout table names through pointers to members, so a
// control added here needs its own row there to be placed.
class TTestForm : public Screen {
public:
    explicit TTestForm(Stage &stage);

    Button Button1;
    Panel Panel1;
    Button Button2;  // before the picture it overlaps: still drawn above it
    Image Image1;
    Image Image2;
    Label Label1;
    Panel Panel2;
    Button Button3;
    Button Button4;
    Panel Panel3;
    Button Button5;

    // The handlers append to this list in the order they run, so a test can check both which
    // clicks arrived and their sequence.
    QStringList events;
    void Panel1Click() { events << "Panel1"; }
    void Image2Click() { events << "Image2 click"; }
    void Image2DblClick() { events << "Image2 dblclick"; }
    void Button1Click() { events << "Button1"; }
    void Button2Click() { events << "Button2"; }
    void Button3Click() { events << "Button3"; }
};

namespace {
using F = TTestForm;
const WindowRecord<F> properties = {100, 100, 408, 327};
const LayoutRecord<F> layoutTable[] = {
    {NAMED(Button1), window, 20, 20, 60, 25, {.caption = "B1"}, &F::Button1Click},
    {NAMED(Panel1), window, 10, 60, 200, 100, {.colour = clYellow, .bevel = 3}, &F::Panel1Click},
    {NAMED(Button2), &F::Panel1, 70, 30, 60, 25, {.caption = "B2"}, &F::Button2Click},
    {NAMED(Image1), &F::Panel1, -20, 0, 60, 40},
    {NAMED(Image2), &F::Panel1, 30, 20, 60, 40, {}, &F::Image2Click, &F::Image2DblClick},
    {NAMED(Label1), &F::Panel1, 250, 70, 40, 16, {.caption = "hidden far right"}},
    {NAMED(Panel2), window, 220, 60, 150, 100, {.colour = clAqua, .visible = false}},
    {NAMED(Button3), &F::Panel2, 10, 10, 60, 25, {.caption = "B3"}, &F::Button3Click},
    {NAMED(Button4), window, 20, 200, 60, 25, {.caption = "B4"}},
    {NAMED(Panel3), window, 100, 200, 60, 25, {.colour = clLime}},
    {NAMED(Button5), window, 180, 200, 60, 25, {.caption = "B5", .visible = false}},
};
}  // namespace

// The member controls are already constructed when the body runs, so build() can reach them
// through the table's member pointers.
TTestForm::TTestForm(Stage &stage) : Screen(stage) { build<F>(*this, properties, layoutTable); }

class ControlsTest : public QObject {
    Q_OBJECT

    ManualScheduler clock;
    // Declared before stage, which is constructed from it and the clock. The form comes last, so
    // it is destroyed before all three.
    Navigator navigator{[] {}};
    Stage stage{clock, navigator};
    std::unique_ptr<TTestForm> form;

    // Draws the form afresh rather than reading the screen. The position is an image pixel, which
    // equals a layout pixel only at a device pixel ratio of 1.
    QColor pixel(QPoint at) { return form->grab().toImage().pixelColor(at); }

private slots:
    // Qt Test runs this before every test function and data row, so each starts with a new form,
    // an empty event list and the initial focus.
    void init()
    {
        form = std::make_unique<TTestForm>(stage);
        // Both pictures have exactly the size of their 60 × 40 boxes, so they fill them without
        // stretching.
        form->Image1.setPicture(jpegOf(solid({60, 40}, Qt::blue)));
        form->Image2.setPicture(jpegOf(solid({60, 40}, Qt::red)));
        form->showScreen();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() { form.reset(); }

    // A closed screen lets go of its pictures' pixels and its back-buffer,
    // and looks the same when it shows again.
    void closedScreenForgetsItsDrawing()
    {
        TTestForm menu(stage);
        navigator.setMainScreen(menu);
        // Grabbing also draws the pictures, which makes them decode; the next check depends on
        // that.
        const QImage before = form->grab().toImage();
        QVERIFY(form->Image2.picture().holdsPixels());
        form->closeScreen();
        QVERIFY(!form->Image2.picture().holdsPixels());
        QCOMPARE(form->backingStore()->size(), QSize(1, 1));
        form->showScreen();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->grab().toImage(), before);
    }

    void clientAreaIsTheOuterSizeLessTheFrame()
    {
        QCOMPARE(form->size(), QSize(400, 300));
        QCOMPARE(form->pos(), QPoint(100, 100));
    }

    void parkedControlShowsOnlyItsInnerPartOverTheBevel()
    {
        // Image1 stands at -20 in Panel1 (window x 10): columns 10..49 show it,
        // painted over the panel's bevel; left of the panel, nothing of it.
        QVERIFY(near(pixel({10, 61}), Qt::blue));
        QVERIFY(near(pixel({49, 70}), Qt::blue));
        QVERIFY(!near(pixel({9, 70}), Qt::blue));
        // isHidden() tells only whether the control itself was hidden, while visibleRegion() is
        // clipped by the parent. The label starts at 250 in a panel 200 wide, so nothing of it
        // remains.
        QVERIFY(!form->Label1.isHidden());  // shown, yet beyond the panel's far edge
        QVERIFY(form->Label1.visibleRegion().isEmpty());
    }

    void windowedControlsLieAboveLabelsAndPictures()
    {
        // Button2 precedes Image2 in the table, yet covers it and takes the click.
        const QPoint overlap(10 + 80, 60 + 42);
        // The point (90, 102) lies in both Button2 (x 80 to 139) and Image2 (x 40 to 99); the next
        // one, (50, 102), lies in Image2 alone.
        QVERIFY(!near(pixel(overlap), Qt::red));
        QVERIFY(near(pixel({10 + 40, 60 + 42}), Qt::red));
        // The click goes to the window, not to a chosen widget, so the normal hit testing decides
        // which control receives it.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, overlap);
        QCOMPARE(form->events, QStringList{"Button2"});
    }

    void hiddenPanelHidesItsChildren()
    {
        QVERIFY(!form->Button3.isHidden());
        // Button3 was never hidden itself; it is invisible only through its parent, so showing
        // Panel2 alone brings it back.
        QVERIFY(!form->Button3.isVisible());
        // This point falls inside both Panel2 and Button3, so the form's own colour there proves
        // that neither is drawn.
        QVERIFY(near(pixel({235, 75}), colourValue(clBtnFace)));
        form->Panel2.show();
        QVERIFY(form->Button3.isVisible());
    }

    void picturesAndLabelsTakeClicksFromThePanelBeneath()
    {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(20, 70));  // Image1
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(190, 145));  // bare panel
        // Two clicks were sent but only one event is expected: Image1 has no handler, yet its
        // click does not pass on to the panel.
        QCOMPARE(form->events, QStringList{"Panel1"});
    }

    void clickFiresOnReleaseOverThePressedControl()
    {
        // The press lands on Image2, left of Button2, and the release on the bare panel. Neither
        // control may report a click.
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, QPoint(50, 110));
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, QPoint(190, 145));
        QVERIFY(form->events.isEmpty());
    }

    void doubleClickGivesClickThenDblClick()
    {
        // A double click consists of two presses and releases, yet the second press must give only
        // the double-click event, not another click.
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(50, 110));
        QCOMPARE(form->events, (QStringList{"Image2 click", "Image2 dblclick"}));
    }

    void tabVisitsShownButtonsDepthFirst()
    {
        // Tab stops: Button1, Button2 (inside Panel1), Button3 (in the hidden
        // Panel2: skipped), Button4, Button5 (hidden: skipped).
        QCOMPARE(QApplication::focusWidget(), &form->Button1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &form->Button2);
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &form->Button4);
        // Button4 is the last shown tab stop, so Tab wraps to the first. Panel3 is passed over,
        // although the arrow keys can reach it.
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &form->Button1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), &form->Button4);
    }

    void arrowsMoveAmongWindowedSiblings()
    {
        // Siblings of Button1 on the window: Button1, Panel1, Button4, and
        // Panel3, a band that reacts to no click and is passed over (Panel2
        // and Button5 are hidden).
        QTest::keyClick(form->windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), &form->Panel1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), &form->Button4);
        QTest::keyClick(form->windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), &form->Button1);
        QTest::keyClick(form->windowHandle(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), &form->Button4);
        QTest::keyClick(form->windowHandle(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), &form->Panel1);
        // A clickable panel is pressed as a button is.
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        QCOMPARE(form->events, (QStringList{"Panel1", "Panel1"}));
    }

    // A panel that reacts to no click but holds a button is entered at it.
    void arrowsEnterAFrameAtItsControls()
    {
        form->Panel2.show();
        QTest::keyClick(form->windowHandle(), Qt::Key_Right);
        QTest::keyClick(form->windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), &form->Button3);
        QTest::keyClick(form->windowHandle(), Qt::Key_Right);  // alone in its frame
        QCOMPARE(QApplication::focusWidget(), &form->Button3);
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &form->Button4);
    }

    void enterAndSpacePressTheFocusedButton()
    {
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        QTest::keyClick(form->windowHandle(), Qt::Key_Space);
        QCOMPARE(form->events, (QStringList{"Button1", "Button1"}));
    }

    // The focus goes to the first shown button, never into nothing.
    void hidingTheFocusedButtonFocusesTheFirstShown()
    {
        QCOMPARE(QApplication::focusWidget(), &form->Button1);
        form->Button1.hide();
        QCOMPARE(QApplication::focusWidget(), &form->Button2);
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &form->Button4);
    }

    // On a scaled screen, a panel, its bevel and a label's ground each cover
    // whole device pixels: every bevel line equally thick all round, no pixel
    // left unpainted where the control meets its neighbours.
    void wholeDevicePixelsAtEveryScale_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
            QTest::newRow(QByteArray::number(int(ratio * 100)) + " %") << ratio;
    }
    void wholeDevicePixelsAtEveryScale()
    {
        QFETCH(qreal, ratio);
        QWidget ground;  // paints nothing: the canvas shows through any gap
        ground.resize(60, 40);
        // The panel and label live on the stack although they have parents. Declared after their
        // parents, they are destroyed first and detach themselves, so no parent deletes them.
        Panel panel;
        panel.setParent(&ground);
        panel.setColour(Qt::yellow);
        panel.setBevelWidth(2);
        panel.setGeometry(3, 5, 41, 27);
        Label label;
        label.setParent(&panel);
        label.setText(QStringLiteral("ab"));
        label.fitToText();
        label.move(7, 7);

        // Magenta is used by none of the controls, so a pixel still holding it was never painted.
        const QRgb gap = QColor(Qt::magenta).rgb();
        QImage canvas(ground.size() * ratio, QImage::Format_RGB32);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(gap);
        ground.render(&canvas, {}, {}, QWidget::DrawChildren);
        canvas.setDevicePixelRatio(1);

        // Rounds each edge to the nearest device pixel, then subtracts 1 because QRect corners are
        // inclusive. At 1.25 the panel's left edge 3 becomes 3.75, so 4, and its right edge 44
        // becomes 55, so the last column is 54.
        const auto device = [ratio](const QRect &logical) {
            const QRectF exact = QTransform::fromScale(ratio, ratio).mapRect(QRectF(logical));
            return QRect(QPoint(qRound(exact.left()), qRound(exact.top())),
                         QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
        };
        const QRect box = device(panel.geometry());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                QVERIFY2(canvas.pixel(x, y) != gap, qPrintable(QStringLiteral("gap at %1,%2").arg(x).arg(y)));
        // The columns just outside must stay unpainted, so the panel cannot close gaps by spilling
        // over its neighbours.
        QCOMPARE(canvas.pixel(box.left() - 1, box.center().y()), gap);
        QCOMPARE(canvas.pixel(box.right() + 1, box.center().y()), gap);

        const QRgb light = panel.palette().color(QPalette::Light).rgb();
        const QRgb shadow = panel.palette().color(QPalette::Dark).rgb();
        const QRgb yellow = QColor(Qt::yellow).rgb();
        // Two bevel lines, each a whole number of device pixels thick: 2 in all at 1.25, and 4 at
        // 1.5, 1.75 and 2.
        const int bevel = 2 * qMax(1, qRound(ratio));
        const QPoint middle(box.left() + box.width() / 2 + 3, box.center().y());  // clear of the label
        // Runs one pixel past the bevel, where the panel's yellow must begin; a bevel too thick
        // fails there, one too thin fails earlier.
        for (int i = 0; i <= bevel; ++i) {
            const bool edge = i < bevel;
            QCOMPARE(canvas.pixel(middle.x(), box.top() + i), edge ? light : yellow);
            QCOMPARE(canvas.pixel(box.left() + i, middle.y()), edge ? light : yellow);
            QCOMPARE(canvas.pixel(middle.x(), box.bottom() - i), edge ? shadow : yellow);
            QCOMPARE(canvas.pixel(box.right() - i, middle.y()), edge ? shadow : yellow);
        }

        // The label's ground is its parent's colour up to its own edges.
        const QRect text = device(QRect(panel.mapTo(&ground, label.pos()), label.size()));
        // The label at (7, 7) in the panel at (3, 5) starts at (10, 12) on the ground. The text
        // leaves its corners free, so they show the bare background.
        for (const QPoint corner : {text.topLeft(), text.topRight(), text.bottomLeft(), text.bottomRight()})
            QCOMPARE(canvas.pixel(corner), yellow);
        // The corners would be yellow even if the label drew nothing, so some ink must be found
        // too. Yellow has a grey value of 215, well above the limit of 128.
        bool inked = false;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                inked = inked || qGray(canvas.pixel(x, y)) < 128;
        QVERIFY(inked);
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_frame_controls.moc"

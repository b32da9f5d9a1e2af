// SPDX-License-Identifier: GPL-3.0-or-later
// What every handler of every screen leaves running: each handler run once
// on a freshly started program, and the timers it started and stopped.

#include "Fixture.h"

#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

// Every timer of every screen, as "Form5.Timer1", in screen and table order.
NamedTimers timers(Courseware &c)
{
    // The fixed order of screens, and of timers within a screen, carries through to the joined
    // names that the test compares as text. A screen numbered above 14 would go unseen until the
    // bound is raised.
    NamedTimers all;
    for (int n = 1; n <= 14; ++n) {
        const QString form = QStringLiteral("Form%1").arg(n);
        for (const auto &[name, timer] : c.screen(form).timers())
            all.append({form + u'.' + name, timer});
    }
    return all;
}

// Expands to the first two fields of a HandlerCase: H(Form1, Button2Click) gives the text
// "Form1.Button2Click" and a function calling s.Form1.Button2Click(). The handler is named as a
// real member, so renaming it breaks the build rather than leaving a stale row.
#define H(form, handler) #form "." #handler, [](ScreenRegistry &s) { s.form.handler(); }

// Several timers in one field are separated by single spaces, because the test joins the names
// that way before comparing; an empty string says that none changed.
struct HandlerCase {
    const char *name;
    std::function<void(ScreenRegistry &)> run;
    const char *started;  // timers running after the handler that were not before, in table order
    const char *stopped;  // timers running before that are not after
};

// The rows do not depend on one another, since each runs on a Courseware of its own. Only
// differences are listed: a timer that was running before and still runs afterwards appears in
// neither column, even if the handler enabled it again. Form1.Timer2Timer shows the other
// direction, as its timer already runs at the start and the handler ends it.
const HandlerCase handlers[] = {
    {H(Form1, FormCreate), "", ""},
    {H(Form1, Button1Click), "", ""},
    {H(Form1, Button2Click), "Form5.Timer1", ""},
    {H(Form1, Button3Click), "Form6.Timer1", ""},
    {H(Form1, Button4Click), "Form7.Timer1", ""},
    {H(Form1, BitBtn1Click), "", ""},
    {H(Form1, Timer1Timer), "", ""},
    {H(Form1, Timer2Timer), "", "Form1.Timer2"},
    {H(Form1, Timer3Timer), "", ""},
    {H(Form1, Timer4Timer), "", ""},
    {H(Form2, FormCreate), "", ""},
    {H(Form2, Button2Click), "Form2.Timer1", ""},
    {H(Form2, Button1Click), "", ""},
    {H(Form2, Button3Click), "", ""},
    {H(Form2, Timer1Timer), "", ""},
    {H(Form3, FormCreate), "", ""},
    {H(Form3, Button1Click), "", ""},
    {H(Form3, Button2Click), "", ""},
    {H(Form3, Button3Click), "", ""},
    {H(Form3, Button7Click), "", ""},
    {H(Form3, Button4Click), "", ""},
    {H(Form3, Button5Click), "Form4.Timer1", ""},
    {H(Form3, Button6Click), "", ""},
    {H(Form3, Timer1Timer), "", ""},
    {H(Form4, FormCreate), "", ""},
    {H(Form4, Button1Click), "Form4.Timer2", ""},
    {H(Form4, Button2Click), "", ""},
    {H(Form4, Button3Click), "", ""},
    {H(Form4, Button4Click), "", ""},
    {H(Form4, Button5Click), "", ""},
    {H(Form4, Timer1Timer), "", ""},
    {H(Form4, Timer2Timer), "", ""},
    {H(Form4, Timer3Timer), "", ""},
    {H(Form4, Timer4Timer), "", ""},
    {H(Form4, Timer5Timer), "", ""},
    {H(Form5, FormCreate), "", ""},
    {H(Form5, Button1Click), "Form5.Timer2", ""},
    {H(Form5, Panel4Click), "Form5.Timer5", ""},
    {H(Form5, Panel5Click), "Form5.Timer6", ""},
    {H(Form5, Panel6Click), "Form5.Timer7", ""},
    {H(Form5, Button3Click), "", ""},
    {H(Form5, Button4Click), "", ""},
    {H(Form5, Button2Click), "", ""},
    {H(Form5, Timer1Timer), "", ""},
    {H(Form5, Timer2Timer), "", ""},
    {H(Form5, Timer3Timer), "", ""},
    {H(Form5, Timer4Timer), "", ""},
    {H(Form5, Timer5Timer), "", ""},
    {H(Form5, Timer6Timer), "", ""},
    {H(Form5, Timer7Timer), "", ""},
    {H(Form6, FormCreate), "", ""},
    {H(Form6, Button1Click), "Form6.Timer2", ""},
    {H(Form6, Button2Click), "", ""},
    {H(Form6, Timer1Timer), "", ""},
    {H(Form6, Timer2Timer), "", ""},
    {H(Form6, Timer3Timer), "", ""},
    {H(Form6, Timer4Timer), "", ""},
    {H(Form6, Timer5Timer), "", ""},
    {H(Form6, Timer6Timer), "", ""},
    {H(Form6, Timer7Timer), "", ""},
    {H(Form7, FormCreate), "", ""},
    {H(Form7, Panel3Click), "", ""},
    {H(Form7, Panel4Click), "Form9.Timer1", ""},
    {H(Form7, Button1Click), "", ""},
    {H(Form7, Timer1Timer), "", ""},
    {H(Form8, FormCreate), "", ""},
    {H(Form8, Button1Click), "Form8.Timer1", ""},
    {H(Form8, Button2Click), "", ""},
    {H(Form8, Button3Click), "", ""},
    {H(Form8, Button4Click), "", ""},
    {H(Form8, Timer1Timer), "", ""},
    {H(Form8, Timer2Timer), "", ""},
    {H(Form8, Timer3Timer), "", ""},
    {H(Form8, Timer4Timer), "", ""},
    {H(Form8, Timer5Timer), "", ""},
    {H(Form8, Timer6Timer), "", ""},
    {H(Form9, FormCreate), "", ""},
    {H(Form9, Button1Click), "", ""},
    {H(Form9, Button2Click), "Form9.Timer2", ""},
    {H(Form9, Button3Click), "", ""},
    {H(Form9, Timer1Timer), "", ""},
    {H(Form9, Timer2Timer), "", ""},
    {H(Form9, Timer3Timer), "", ""},
    {H(Form9, Timer4Timer), "", ""},
    {H(Form9, Timer5Timer), "", ""},
    {H(Form10, Button1Click), "", ""},
    {H(Form11, Button1Click), "", ""},
    {H(Form12, Button1Click), "", ""},
    {H(Form13, Button1Click), "", ""},
    {H(Form14, Button1Click), "", ""},
};

// Keeps the order of `these`, which the comparison with the table relies on. Subtracting a list
// from itself gives an empty list, which joins to the empty string of a row without changes.
QStringList minus(const QStringList &these, const QStringList &those)
{
    QStringList left;
    for (const QString &name : these)
        if (!those.contains(name))
            left << name;
    return left;
}

}  // namespace

// Compares the running timers before and after a single handler call, one data row per entry of
// the table, and checks separately that a screen cannot be reached while the registry is still
// missing.
class HandlersTest : public QObject {
    Q_OBJECT

private slots:
    void everyHandlerStartsItsTimers_data()
    {
        QTest::addColumn<int>("index");
        // The data is just the position in the table, from which the test fetches the row; the
        // handler's name becomes the row's tag, so that a failure names the handler.
        for (int i = 0; i < int(std::size(handlers)); ++i)
            QTest::newRow(handlers[i].name) << i;
    }
    void everyHandlerStartsItsTimers()
    {
        QFETCH(int, index);
        const HandlerCase &row = handlers[index];
        Courseware c;
        // Taken once the program is built and before the handler runs, so timers that run from the
        // start, such as Form1.Timer2, do not count as started by it.
        const QStringList before = running(timers(c));
        // The exit button asks first; the question is dismissed.
        QTimer::singleShot(0, [] {
            // Queued before the handler is called, because a modal box keeps the call from
            // returning: the shot fires in the box's own event loop. With no modal widget open the
            // cast gives null and nothing is done.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->reject();
        });
        row.run(c.screens);
        const QStringList after = running(timers(c));
        // The two differences look in opposite directions. For Form1.Button2Click the first leaves
        // "Form5.Timer1" and the second nothing; a timer started beyond those listed fails the row
        // just as a missing one does.
        QCOMPARE(minus(after, before).join(u' '), QString(row.started));
        QCOMPARE(minus(before, after).join(u' '), QString(row.stopped));
    }

    // While the screens are being built, a screen that reached another (from
    // its layout or its OnCreate) would find it unbuilt: it is refused.
    void noScreenIsReachedBeforeEveryScreenIsBuilt()
    {
        // The null pointer stands for the time when the registry is not complete. Reaching through
        // it has to throw std::logic_error; returning normally or throwing an unrelated type fails
        // the test.
        ScreenRegistry *stillBuilding = nullptr;
        const OtherScreens others(stillBuilding);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, others->Form1.showScreen());
    }
};

COURSEWARE_TEST_MAIN(HandlersTest)
#include "tst_handlers.moc"

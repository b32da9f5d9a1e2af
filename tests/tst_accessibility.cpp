// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds, through Qt's own accessibility interfaces: every
// control of every screen with a role and a clean name, every picture named
// and described by its own description file, the screens named after their
// topics and read right to left, the clickable panels and pictures pressed
// without the mouse, and what every click brings said at once, in the order
// of the places where it will rest.

#include "Fixture.h"
#include "frame/Accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

bool isArabic(const QString &text)
{
    static const QRegularExpression arabicLetter(QStringLiteral("[\\x{0621}-\\x{064A}]"));
    return text.contains(arabicLetter);
}

QAccessibleInterface *accessible(QObject &object)
{
    return QAccessible::queryAccessibleInterface(&object);
}

// Kashida, bidi marks, and blanks that only space the drawn text out.
bool isClean(const QString &name)
{
    static const QRegularExpression unspoken(
        QStringLiteral("[\\x{0640}\\x{061C}\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return !name.contains(unspoken) && name == name.simplified();
}

// What a synthesiser would misread in words it is given: a typing slip that
// makes another word, a conjunction split from its word, Latin letters (read
// by their English names) or a slash, or the letter a written as a bare آ
// (read as the name "alif"); nothing when the words read as meant.
QString misread(const QString &words)
{
    static const QStringList slips = {
        "الدين", "إدا", "مند", "الآول", "للجدب", "الآنسانية", "الآتجاه", "الاساتدة", "أسطناعي",
        "الفلآسفة", "فحاولة", "مبادء", "المبدا", "الآساسي", "فأن", "لماقدمه", "أليها", "واضاف"};
    static const QRegularExpression between(QStringLiteral("[\\s.,،:؛()]+")),
        latin(QStringLiteral("[A-Za-z/]")), split(QStringLiteral("(^|\\s)و\\s"));
    for (const QString &word : words.split(between, Qt::SkipEmptyParts)) {
        if (slips.contains(word))
            return "the slip " + word;
        if (word == u"آ")
            return "the letter name alif";
    }
    if (words.contains(split))
        return "a split و";
    if (const QRegularExpressionMatch letter = latin.match(words); letter.hasMatch())
        return "the Latin " + letter.captured();
    return QString();
}

// What is wrong with one control as a screen reader finds it, or nothing.
QString fault(QAccessibleInterface &control)
{
    const QString name = control.text(QAccessible::Name);
    const QString what = QStringLiteral("%1 \"%2\"").arg(int(control.role())).arg(name);
    if (!isClean(name))
        return what + " is not clean";
    if (const QString wrong = misread(name + u' ' + control.text(QAccessible::Description)); !wrong.isEmpty())
        return what + " would be heard with " + wrong;
    switch (control.role()) {
    case QAccessible::Notification:  // the screen's voice, silent until a step speaks
        return QString();
    case QAccessible::Client:  // a decorative band: nothing to say, nothing to press
        return control.actionInterface()->actionNames().isEmpty() ? QString()
                                                                  : what + " can be pressed but has no name";
    case QAccessible::StaticText:  // a label: its words, some Latin ("m", "(A)")
    case QAccessible::Button:
        return name.isEmpty() ? what + " has no name" : QString();
    case QAccessible::Grouping:
        return isArabic(name) ? QString() : what + " has no Arabic name";
    case QAccessible::Graphic:
        if (!isArabic(name))
            return what + " has no Arabic name";
        return isArabic(control.text(QAccessible::Description)) ? QString()
                                                                 : what + " has no Arabic description";
    default:
        return what + " has an unexpected role";
    }
}

// Every control under `parent`, found by walking the accessibility tree.
void collectFaults(QAccessibleInterface &parent, const QString &path, QStringList &faults,
                   QList<QAccessibleInterface *> &visited)
{
    for (int i = 0; i < parent.childCount(); ++i) {
        QAccessibleInterface *child = parent.child(i);
        if (!child) {
            faults << path + "/" + QString::number(i) + " is missing";
            continue;
        }
        visited << child;
        const QString here = path + "/" + QString::number(i);
        if (const QString wrong = fault(*child); !wrong.isEmpty())
            faults << here + ": " + wrong;
        collectFaults(*child, here, faults, visited);
    }
}

// What a file beside a picture's source says: its name, then its description.
std::pair<QString, QString> pictureWords(const QString &pictureFile)
{
    QFile file(QStringLiteral(PICTURE_SOURCES "/%1.txt").arg(pictureFile.section(u'.', 0, 0)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString words = QString::fromUtf8(file.readAll()).trimmed();
    return {words.section(u'\n', 0, 0).trimmed(), words.section(u'\n', 1).simplified()};
}

// A word as the ear tells it apart from others: without short vowels, hamza
// seats or the dot of ta marbuta, and dhal as dal, so that a word with a
// typing slip matches the word it mends.
QString heardAlike(QString word)
{
    static const QRegularExpression vowels(QStringLiteral("[\\x{064B}-\\x{0652}]"));
    word.remove(vowels);
    for (const auto &[from, to] : {std::pair{u'أ', u'ا'}, {u'إ', u'ا'}, {u'آ', u'ا'}, {u'ة', u'ه'}, {u'ذ', u'د'}})
        word.replace(from, to);
    return word;
}

// The Arabic words of `words`, a conjunction split from its word joined again.
QStringList arabicWords(const QString &words)
{
    QStringList joined;
    for (const QString &word : words.split(u' ', Qt::SkipEmptyParts)) {
        if (!joined.isEmpty() && joined.back() == u"و")
            joined.back() += word;
        else
            joined << word;
    }
    joined.removeIf([](const QString &word) { return !isArabic(word); });
    return joined;
}

// The colour words of a description.
bool namesAColour(const QString &words)
{
    static const QRegularExpression colour(QStringLiteral(
        "أحمر|حمراء|أزرق|زرقاء|أخضر|خضراء|أصفر|صفراء|أسود|سوداء|أبيض|بيضاء|رمادي|بنفسجي|بيج|بني|ذهبي|داكن|سماوي|الألوان"));
    return words.contains(colour);
}

// The notifications shown, as the reader hears them, and the screen of each.
struct Notice {
    QString words;
    QString screen;
};
QList<Notice> notices;
// What a reader that has already met a control believes of it: showing after
// an "object shown", not after an "object hidden".
QHash<QObject *, bool> believedShowing;

// Takes in what the program tells assistive technology, as a reader would.
void followAsAReader(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::ObjectHide)
        believedShowing[event->object()] = false;
    if (event->type() != QAccessible::ObjectShow)
        return;
    believedShowing[event->object()] = true;
    QAccessibleInterface *shown = event->accessibleInterface();
    if (!shown || shown->role() != QAccessible::Notification)
        return;
    notices << Notice{shown->text(QAccessible::Name), static_cast<QWidget *>(event->object())->window()->objectName()};
}

// The panels, labels and pictures of `screen` that a reader which has met
// them believes showing, or not, against what the learner sees at rest.
QString misbelieved(QWidget &screen)
{
    QCoreApplication::sendPostedEvents();
    QStringList wrong;
    for (QWidget *control : screen.findChildren<QWidget *>()) {
        const auto belief = believedShowing.constFind(control);
        if (belief == believedShowing.cend() || !dynamic_cast<frame::StageControl *>(control)
            || !control->isVisible())
            continue;
        const bool inSight = !control->visibleRegion().isEmpty();
        if (*belief != inSight)
            wrong << control->objectName() + (*belief ? " showing" : " not showing");
    }
    return wrong.join(", ");
}

// The names of the labels, pictures and buttons on `screen` that the learner
// sees, or, with `shown` false, of those not shown at all whose names none
// of the shown ones bear.
QSet<QString> wordsInSight(QWidget &screen, bool shown = true)
{
    QSet<QString> inSight, hidden, onStage;
    for (QWidget *control : screen.findChildren<QWidget *>()) {
        QAccessibleInterface *iface = accessible(*control);
        const auto role = iface->role();
        if (role != QAccessible::StaticText && role != QAccessible::Graphic && role != QAccessible::Button)
            continue;
        const QString name = iface->text(QAccessible::Name);
        (control->isVisibleTo(&screen) ? onStage : hidden) << name;
        if (control->isVisible() && !control->visibleRegion().isEmpty())
            inSight << name;
    }
    return shown ? inSight : hidden - onStage;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlHasARoleAndAName_data();
    void everyControlHasARoleAndAName();
    void labelsAreNamedByTheirWords_data();
    void labelsAreNamedByTheirWords();
    void pressingAClickableControlRunsItsHandler_data();
    void pressingAClickableControlRunsItsHandler();
    void onlyClickableControlsOfferPress();
    void picturesAreNamedAndDescribedByTheirOwnFiles_data();
    void picturesAreNamedAndDescribedByTheirOwnFiles();
    void controlsBearTheirNames_data();
    void controlsBearTheirNames();
    void spokenWordsDifferFromTheDrawnOnlyWhereTheyMendThem_data();
    void spokenWordsDifferFromTheDrawnOnlyWhereTheyMendThem();
    void childrenAreReadRightToLeftThenTopToBottom_data();
    void childrenAreReadRightToLeftThenTopToBottom();
    void everyStepIsSaidAtOnce_data();
    void everyStepIsSaidAtOnce();
    void quickClicksAreEachSaidOnce_data();
    void quickClicksAreEachSaidOnce();
    void aLineOfSeveralLabelsIsOneObject_data();
    void aLineOfSeveralLabelsIsOneObject();
    void screensComeAndGo_data();
    void screensComeAndGo();
    void theQuitQuestionIsReadAndNothingElse();
    void aStepIsSaidInReadingOrder_data();
    void aStepIsSaidInReadingOrder();
    void aParkedControlIsNotShowing_data();
    void aParkedControlIsNotShowing();
};

// As when a screen reader listens: Qt passes on its events only then.
void TestAccessibility::initTestCase()
{
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    // Screens install it when built; some tests use bare controls.
    frame::installAccessibility();
}

void TestAccessibility::everyControlHasARoleAndAName_data()
{
    QTest::addColumn<QString>("screen");
    for (int i = 1; i <= 14; ++i)
        QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(i))) << QStringLiteral("Form%1").arg(i);
}

// Hidden controls are checked too: each of them is shown by some step.
void TestAccessibility::everyControlHasARoleAndAName()
{
    QFETCH(QString, screen);
    Courseware c;
    frame::Screen &form = c.screen(screen);
    form.show();

    QAccessibleInterface *window = accessible(form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QVERIFY2(isArabic(window->text(QAccessible::Name)), qPrintable(window->text(QAccessible::Name)));
    QVERIFY(isArabic(window->text(QAccessible::Description)));
    QCOMPARE(misread(window->text(QAccessible::Name) + u' ' + window->text(QAccessible::Description)), QString());
    // The title bar still shows the institution line.
    QVERIFY(form.windowTitle().contains(QStringLiteral("ثانوية Corvane")));

    QStringList faults;
    QList<QAccessibleInterface *> visited;
    collectFaults(*window, screen, faults, visited);
    QCOMPARE(faults, QStringList());
    // Every control is found, but a label read in another's line, whose
    // name says its words too. (The black or white cover is a window of its
    // own, read as one when it shows.)
    for (QWidget *control : form.findChildren<QWidget *>()) {
        if (control->isWindow()
            || std::any_of(visited.cbegin(), visited.cend(), [control](auto *found) { return found->object() == control; }))
            continue;
        const QString words = accessible(*control)->text(QAccessible::Name);
        QVERIFY2(dynamic_cast<frame::Label *>(control)
                     && std::any_of(visited.cbegin(), visited.cend(), [&](QAccessibleInterface *found) {
                            return found->role() == QAccessible::StaticText && found->text(QAccessible::Name).contains(words);
                        }),
                 qPrintable(control->objectName() + " is missing"));
    }
}

void TestAccessibility::labelsAreNamedByTheirWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("padded") << " تطور جملة ميكانيكية " << "تطور جملة ميكانيكية";
    QTest::newRow("spaced for the labels between")
        << " إدا أثرت جملة ميكانيكية        على جملة ميكانيكية         بقوة  "
        << "إدا أثرت جملة ميكانيكية على جملة ميكانيكية بقوة";
    QTest::newRow("Latin") << "F A/B" << "F A/B";
    QTest::newRow("kashida") << "الرســـــــم" << "الرسم";
    QTest::newRow("bidi marks") << "\u200Eهل أنت متاكد\u200F \u202Bثانوية\u202C" << "هل أنت متاكد ثانوية";
}

void TestAccessibility::labelsAreNamedByTheirWords()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    frame::Label label;
    label.setText(text);
    QAccessibleInterface *iface = accessible(label);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

void TestAccessibility::pressingAClickableControlRunsItsHandler_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("front");
    QTest::addColumn<QStringList>("shown");  // on the screen in front
    QTest::addColumn<QString>("timer");      // started on the screen in front

    QTest::newRow("projectile choice") << "Form7.Panel3" << "Form8" << QStringList{} << "";
    QTest::newRow("limits choice") << "Form7.Panel4" << "Form9" << QStringList{} << "Timer1";
    QTest::newRow("first law") << "Form5.Panel4" << "Form5" << QStringList{"Image11"} << "Timer5";
    QTest::newRow("second law") << "Form5.Panel5" << "Form5" << QStringList{"Image12"} << "Timer6";
    QTest::newRow("third law") << "Form5.Panel6" << "Form5" << QStringList{"Image13"} << "Timer7";
    // The first law's name acts as Next: the first step brings its two pictures.
    QTest::newRow("law name as Next") << "Form5.Image2" << "Form5" << QStringList{"Image5", "Image6"}
                                      << "Timer2";
}

void TestAccessibility::pressingAClickableControlRunsItsHandler()
{
    QFETCH(QString, control);
    QFETCH(QString, front);
    QFETCH(QStringList, shown);
    QFETCH(QString, timer);

    Courseware c;
    ScreenRegistry &s = c.screens;
    const std::map<QString, QWidget *> controls = {
        {"Form7.Panel3", &s.Form7.Panel3}, {"Form7.Panel4", &s.Form7.Panel4},
        {"Form5.Panel4", &s.Form5.Panel4}, {"Form5.Panel5", &s.Form5.Panel5},
        {"Form5.Panel6", &s.Form5.Panel6}, {"Form5.Image2", &s.Form5.Image2}};
    const std::map<QString, std::pair<NamedControls, NamedTimers>> stages = {
        {"Form5",
         {{{"Image5", &s.Form5.Image5}, {"Image6", &s.Form5.Image6}, {"Image11", &s.Form5.Image11},
           {"Image12", &s.Form5.Image12}, {"Image13", &s.Form5.Image13}},
          {{"Timer2", &s.Form5.Timer2}, {"Timer5", &s.Form5.Timer5}, {"Timer6", &s.Form5.Timer6},
           {"Timer7", &s.Form5.Timer7}}}},
        {"Form8", {{}, {}}},
        {"Form9", {{}, {{"Timer1", &s.Form9.Timer1}}}}};
    const QString screen = control.section('.', 0, 0);
    c.screen(screen).showScreen();

    QAccessibleActionInterface *actions = accessible(*controls.at(control))->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // No key binding comes with it: the keyboard works as before.
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList());
    actions->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(c.pile().last(), front);
    const auto &[pictures, timers] = stages.at(front);
    QCOMPARE(::shown(pictures), shown);
    QCOMPARE(running(timers), timer.isEmpty() ? QStringList() : QStringList{timer});
}

// Pictures, labels and decorative bands answer no press; neither do the
// applications menu's pictures, which take the mouse's presses without a handler.
void TestAccessibility::onlyClickableControlsOfferPress()
{
    Courseware c;
    ScreenRegistry &s = c.screens;
    for (QWidget *control : std::initializer_list<QWidget *>{
             &s.Form7.Image2, &s.Form7.Panel2, &s.Form5.Image3, &s.Form5.Panel3, &s.Form1.Label2}) {
        QAccessibleActionInterface *actions = accessible(*control)->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList());
    }
}

void TestAccessibility::picturesAreNamedAndDescribedByTheirOwnFiles_data()
{
    everyControlHasARoleAndAName_data();
}

// Each picture says what its own file says: a name, then a longer
// description; two pictures of a screen share a name only where they are the
// same picture twice, described alike.
void TestAccessibility::picturesAreNamedAndDescribedByTheirOwnFiles()
{
    QFETCH(QString, screen);
    Courseware c;
    QHash<QString, QString> described;  // name: description
    for (QWidget *control : c.screen(screen).findChildren<QWidget *>()) {
        auto *image = dynamic_cast<frame::Image *>(control);  // controls carry no meta-object of their own
        if (!image || image->pictureFile().isEmpty())
            continue;
        const auto [name, description] = pictureWords(image->pictureFile());
        QVERIFY2(!name.isEmpty() && !description.isEmpty(), qPrintable(image->pictureFile()));
        QAccessibleInterface *picture = accessible(*image);
        QCOMPARE(picture->text(QAccessible::Name), name);
        QCOMPARE(picture->text(QAccessible::Description), description);
        QVERIFY(description != name);
        // What it looks like first, its colours last.
        const QStringList sentences = description.split(QStringLiteral(". "));
        for (const QString &sentence : sentences.first(sentences.size() - 1))
            QVERIFY2(!namesAColour(sentence), qPrintable(image->pictureFile() + ": " + sentence));
        QVERIFY2(described.value(name, description) == description, qPrintable(image->pictureFile() + ": " + name));
        described[name] = description;
    }
}

void TestAccessibility::controlsBearTheirNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("Next") << "Form2.Button2" << "التالي";
    QTest::newRow("Exit") << "Form2.Button1" << "خروج";
    QTest::newRow("Back") << "Form2.Button3" << "العودة";
    QTest::newRow("padded topic, its slip mended") << "Form1.Button2" << "شرح حركة كوكب أو قمر اصطناعي";
    QTest::newRow("kashida in a button") << "Form4.Button5" << "الرسم";
    QTest::newRow("institution in the marquee") << "Form1.Label1" << "ثانوية كورفان تيلمور درينال";
    // Drawn left to right, the letters follow their words read from the right,
    // spelled as they are said.
    QTest::newRow("letters beside their words") << "Form4.Label5" << "إكس وتسارعه أَ وسرعته في";
    // The letters in the gaps of a principle's line are said in their places.
    QTest::newRow("letters in a sentence") << "Form3.Label11"
        << "إذا أثرت جملة ميكانيكية (أَ) على جملة ميكانيكية (بي) بقوة إف أَ على بي";
    QTest::newRow("a scientist") << "Form2.Label3" << "الفلكي بوطليموس";
}

void TestAccessibility::controlsBearTheirNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    Courseware c;
    ScreenRegistry &s = c.screens;
    const std::map<QString, QWidget *> controls = {
        {"Form2.Button2", &s.Form2.Button2}, {"Form2.Button1", &s.Form2.Button1},
        {"Form2.Button3", &s.Form2.Button3}, {"Form1.Button2", &s.Form1.Button2},
        {"Form4.Button5", &s.Form4.Button5}, {"Form1.Label1", &s.Form1.Label1},
        {"Form4.Label5", &s.Form4.Label5},   {"Form2.Label3", &s.Form2.Label3},
        {"Form3.Label11", &s.Form3.Label11}};
    QCOMPARE(accessible(*controls.at(control))->text(QAccessible::Name), name);
}

void TestAccessibility::spokenWordsDifferFromTheDrawnOnlyWhereTheyMendThem_data()
{
    everyControlHasARoleAndAName_data();
}

// A label or button is named by its drawn words unless its row gives the
// words as they are said; those differ from the drawn ones, and keep at
// least three in four of the drawn Arabic words heard alike, so that no row
// says another row's words.
void TestAccessibility::spokenWordsDifferFromTheDrawnOnlyWhereTheyMendThem()
{
    QFETCH(QString, screen);
    Courseware c;
    for (QWidget *control : c.screen(screen).findChildren<QWidget *>()) {
        const auto *label = dynamic_cast<frame::Label *>(control);
        const auto *button = qobject_cast<QPushButton *>(control);
        if (!label && !button)
            continue;
        const QString drawn = frame::spokenText(label ? label->text() : button->text());
        const QString name = accessible(*control)->text(QAccessible::Name);
        const QString where = control->objectName() + ": " + name;
        if (label ? label->accessibleName().isEmpty() : frame::spokenText(button->text()) == button->accessibleName()) {
            QCOMPARE(name, drawn);
            continue;
        }
        QVERIFY2(name != drawn, qPrintable(where));
        QSet<QString> heard;
        for (const QString &word : arabicWords(name))
            heard << heardAlike(word);
        const QStringList drawnWords = arabicWords(drawn);
        const auto kept = std::count_if(drawnWords.cbegin(), drawnWords.cend(),
                                        [&heard](const QString &word) { return heard.contains(heardAlike(word)); });
        QVERIFY2(4 * kept >= 3 * drawnWords.size(), qPrintable(where + " against " + drawn));
    }
}

void TestAccessibility::childrenAreReadRightToLeftThenTopToBottom_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("read");
    // The title's three words sit side by side and read as one phrase.
    QTest::newRow("title of three labels") << "Form4.Panel1" << "الدراسة العامة للحركة";
    // The authors' line, then what introduces them to its right, on one line.
    QTest::newRow("credits") << "Form1.Panel4" << "من إنجاز الأساتذة";
    // The title at the top, then the buttons' row.
    QTest::newRow("history screen") << "Form2" << "مقاربة تاريخية لميكانيك نيوتن التالي العودة خروج";
}

// The names of the parent's shown labels and buttons, in the reader's order.
void TestAccessibility::childrenAreReadRightToLeftThenTopToBottom()
{
    QFETCH(QString, parent);
    QFETCH(QString, read);
    Courseware c;
    ScreenRegistry &s = c.screens;
    c.screens.Form3.Button5Click();  // the general study of motion, its title sliding in
    const std::map<QString, QWidget *> parents = {
        {"Form4.Panel1", &s.Form4.Panel1}, {"Form1.Panel4", &s.Form1.Panel4}, {"Form2", &s.Form2}};
    QWidget &widget = *parents.at(parent);
    widget.window()->show();
    c.clock.advance(10'000);  // titles at rest
    QAccessibleInterface *iface = accessible(widget);
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        QCOMPARE(iface->indexOfChild(child), i);
        const auto role = child->role();
        if ((role == QAccessible::StaticText || role == QAccessible::Button) && !child->state().invisible)
            names << child->text(QAccessible::Name);
    }
    QCOMPARE(names.join(u' '), read);
}

void TestAccessibility::everyStepIsSaidAtOnce_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("press");  // what brings each step
    for (const char *screen : {"Form2", "Form4", "Form5", "Form6", "Form8", "Form9"})
        QTest::newRow(screen) << screen << "Next";
    QTest::newRow("Form3 first principle") << "Form3" << "Button1";
    QTest::newRow("Form3 second principle") << "Form3" << "Button2";
    QTest::newRow("Form3 third principle") << "Form3" << "Button3";
    QTest::newRow("Form3 gravitation") << "Form3" << "Button7";
    QTest::newRow("Form5 first law") << "Form5" << "Panel4";
    QTest::newRow("Form5 second law") << "Form5" << "Panel5";
    QTest::newRow("Form5 third law") << "Form5" << "Panel6";
}

// Step after step, as long as the screen stays in front: what will come
// into sight is said in one notification at the click itself, before any
// timer ticks, and nothing is said when nothing new comes into sight. What
// shows only at the end of the motion (a drawing's button, the text that
// waits for a title) is said then, never at the click, and never again what
// the click said. This watches every
// motion rule, those that only place their controls included. And a reader
// that follows the screen's notices sees what the learner sees at rest:
// whatever is in sight showing, nothing waiting off stage.
void TestAccessibility::everyStepIsSaidAtOnce()
{
    QFETCH(QString, screen);
    QFETCH(QString, press);
    Courseware c;
    ScreenRegistry &s = c.screens;
    const std::map<QString, std::function<void()>> reach = {
        {"Form2", [&] { s.Form1.Button1Click(); }},
        {"Form3", [&] { s.Form1.Button1Click(); for (int i = 0; i < 7; ++i) s.Form2.Button2Click(); }},
        {"Form4", [&] { s.Form1.Button1Click(); for (int i = 0; i < 7; ++i) s.Form2.Button2Click(); s.Form3.Button5Click(); }},
        {"Form5", [&] { s.Form1.Button2Click(); }},
        {"Form6", [&] { s.Form1.Button3Click(); }},
        {"Form8", [&] { s.Form1.Button4Click(); s.Form7.Panel3Click(); }},
        {"Form9", [&] { s.Form1.Button4Click(); s.Form7.Panel4Click(); }}};
    const std::map<QString, QWidget *> presses = {
        {"Form2Next", &s.Form2.Button2}, {"Form4Next", &s.Form4.Button1}, {"Form5Next", &s.Form5.Button1},
        {"Form6Next", &s.Form6.Button1}, {"Form8Next", &s.Form8.Button1}, {"Form9Next", &s.Form9.Button2},
        {"Form3Button1", &s.Form3.Button1}, {"Form3Button2", &s.Form3.Button2},
        {"Form3Button3", &s.Form3.Button3}, {"Form3Button7", &s.Form3.Button7},
        {"Form5Panel4", &s.Form5.Panel4}, {"Form5Panel5", &s.Form5.Panel5}, {"Form5Panel6", &s.Form5.Panel6}};
    believedShowing.clear();
    QAccessible::installUpdateHandler(followAsAReader);
    reach.at(screen)();
    frame::Screen &form = c.screen(screen);
    c.clock.advance(20'000);
    QWidget *control = presses.at(screen + press);
    // Opened, the screen's controls waiting off stage are not showing.
    QCOMPARE(misbelieved(form), QString());

    int said = 0;
    for (int step = 0; step < 12 && c.pile().last() == screen; ++step) {
        const QSet<QString> before = wordsInSight(form);
        notices.clear();
        if (auto *button = qobject_cast<QPushButton *>(control))
            button->click();
        else
            static_cast<frame::StageControl *>(control)->click();
        const QList<Notice> atTheClick = notices;
        const QSet<QString> notYetShown = wordsInSight(form, false);
        c.clock.advance(20'000);
        if (c.pile().last() != screen)
            break;
        QCOMPARE(misbelieved(form), QString());
        QSet<QString> brought = wordsInSight(form) - before;
        brought.remove(form.accessibleName());  // the window's name says the title
        const QList<Notice> atRest = notices.mid(atTheClick.size());
        if (brought.isEmpty()) {
            QVERIFY2(atTheClick.isEmpty() && atRest.isEmpty(),
                     qPrintable(QString("step %1 said %2").arg(step).arg((atTheClick + atRest).value(0).words)));
            continue;
        }
        QVERIFY2(atTheClick.size() <= 1, qPrintable(QString("step %1 said %2 times at the click").arg(step).arg(atTheClick.size())));
        QVERIFY2(atRest.size() <= 1, qPrintable(QString("step %1 said %2 times at rest").arg(step).arg(atRest.size())));
        ++said;
        const QString words = atTheClick.value(0).words, wordsAtRest = atRest.value(0).words;
        const QStringList phrases = words.split(QStringLiteral(". ")), later = wordsAtRest.split(QStringLiteral(". "));
        // Nothing is named before the learner can see it come.
        for (const QString &one : phrases)
            QVERIFY2(!notYetShown.contains(one), qPrintable(QString("step %1 names \"%2\" before it shows").arg(step).arg(one)));
        for (const QString &one : brought)
            QVERIFY2(words.contains(one) || wordsAtRest.contains(one),
                     qPrintable(QString("step %1: \"%2\" not in \"%3\" nor \"%4\"").arg(step).arg(one, words, wordsAtRest)));
        for (const QString &one : before)
            QVERIFY2((!phrases.contains(one) && !later.contains(one)) || brought.contains(one),
                     qPrintable(QString("step %1 repeats \"%2\"").arg(step).arg(one)));
        for (const QString &one : later)
            QVERIFY2(!phrases.contains(one), qPrintable(QString("step %1 says \"%2\" again at rest").arg(step).arg(one)));
        if (press != "Next")
            break;  // a law panel or a principle shows its content once
    }
    QAccessible::installUpdateHandler(nullptr);
    QVERIFY(said > 0);
}

void TestAccessibility::quickClicksAreEachSaidOnce_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("steps");
    QTest::newRow("Form2") << "Form2" << 6;
    QTest::newRow("Form6") << "Form6" << 6;
    QTest::newRow("Form8") << "Form8" << 6;
}

// Next pressed again while the previous step still moves: each click says
// what it brings, once, and nothing is said again when the motions end.
void TestAccessibility::quickClicksAreEachSaidOnce()
{
    QFETCH(QString, screen);
    QFETCH(int, steps);
    Courseware c;
    ScreenRegistry &s = c.screens;
    QPushButton *next = nullptr;
    if (screen == "Form2")
        s.Form1.Button1Click(), next = &s.Form2.Button2;
    else if (screen == "Form6")
        s.Form1.Button3Click(), next = &s.Form6.Button1;
    else
        s.Form1.Button4Click(), s.Form7.Panel3Click(), next = &s.Form8.Button1;
    c.clock.advance(20'000);
    notices.clear();
    QAccessible::installUpdateHandler(followAsAReader);
    for (int i = 0; i < steps; ++i) {
        next->click();
        c.clock.advance(300);
    }
    c.clock.advance(20'000);
    QAccessible::installUpdateHandler(nullptr);
    QStringList said;
    for (const Notice &notice : notices)
        said << notice.words;
    QCOMPARE(said.size(), steps);
    said.removeDuplicates();
    QCOMPARE(said.size(), steps);
}

namespace {

// A screen's pictures by their names, in the order given.
QStringList pictureNames(const QStringList &files)
{
    QStringList names;
    for (const QString &file : files)
        names << pictureWords(file).first;
    return names;
}

struct ComeAndGo {
    const char *name;
    std::function<void(ScreenRegistry &, frame::ManualScheduler &)> before;  // not listened to
    std::function<void(ScreenRegistry &, frame::ManualScheduler &)> during;
    const char *heard;  // "Form: words" per notification, the words with %1, %2 for the pictures
    QStringList pictures;
};

const ComeAndGo comingAndGoing[] = {
    // Brought to the front again, the topic says what it shows: its title
    // and the step's two pictures, once, though its title timer runs again.
    {"planets reopened from the main menu",
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form1.Button2Click();
         clock.advance(20'000);
         s.Form5.Button1Click();
         clock.advance(20'000);
         s.Form5.Button2Click();
         clock.advance(1'000);
     },
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form1.Button2Click();
         QVERIFY(QTest::qWaitForWindowActive(&s.Form5));
         clock.advance(20'000);
     },
     "Form5: %1. %2. %3", {"Form5_Image1.jpg", "Form5_Image5.jpg", "Form5_Image6.jpg"}},
    // The step is said at the click; the drawing opened over it while it
    // still moves says nothing of its own, the step says nothing from behind
    // as it comes to rest, and when the drawing closes the step's screen
    // says what it now shows.
    {"a drawing opened over a step still moving",
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form1.Button1Click();
         for (int i = 0; i < 7; ++i)
             s.Form2.Button2Click();
         s.Form3.Button5Click();
         clock.advance(20'000);
     },
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form4.Button1Click();
         clock.advance(100);
         s.Form4.Button4Click();
         QVERIFY(QTest::qWaitForWindowActive(&s.Form10));
         clock.advance(20'000);
         s.Form10.Button1Click();
         QVERIFY(QTest::qWaitForWindowActive(&s.Form4));
         clock.advance(1'000);
     },
     "Form4: في علم الحركيات لا بد أن يحدد موضع الجسم. إكس وتسارعه أَ وسرعته في. %1|"
     "Form4: في علم الحركيات لا بد أن يحدد موضع الجسم. إكس وتسارعه أَ وسرعته في. %1",
     {"Form4_Image1.jpg"}},
    // Its title's three words slide in as the screen opens, the last two
    // held where they belong: they make the window's name, said already.
    {"the general study opened",
     [](ScreenRegistry &s, frame::ManualScheduler &) {
         s.Form1.Button1Click();
         for (int i = 0; i < 7; ++i)
             s.Form2.Button2Click();
     },
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form3.Button5Click();
         clock.advance(20'000);
     },
     "", {}},
    // The limits of Newton's mechanics opened: its title picture says its
    // window's name, said already; its buttons are said as they come, when
    // the title has arrived.
    {"the limits opened",
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form1.Button4Click();
         clock.advance(20'000);
     },
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form7.Panel4Click();
         QVERIFY(QTest::qWaitForWindowActive(&s.Form9));
         clock.advance(20'000);
     },
     "Form9: التالي. العودة. الخروج", {}},
    // Back on the main menu from a topic: the menu's marquees and blinking
    // title are never said, nor anything of the topic left behind.
    {"the main menu in front again",
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form1.Button3Click();
         clock.advance(20'000);
     },
     [](ScreenRegistry &s, frame::ManualScheduler &clock) {
         s.Form6.Button1Click();
         s.Form6.Button2Click();
         QVERIFY(QTest::qWaitForWindowActive(&s.Form1));
         clock.advance(20'000);
     },
     "Form6: %1. %2. %3", {"Form6_Image2.jpg", "Form6_Image3.jpg", "Form6_Image4.jpg"}},
};

}  // namespace

void TestAccessibility::aLineOfSeveralLabelsIsOneObject_data()
{
    QTest::addColumn<QString>("line");  // the screen and the first label of the line
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("words");
    // The title's three words, slid in one by one.
    QTest::newRow("general study's title") << "Form4.Label1" << QStringList{"Label2", "Label3"}
                                           << "الدراسة العامة للحركة";
    // A sentence whose spoken form already says the letters in its gaps.
    QTest::newRow("third principle") << "Form3.Label11" << QStringList{"Label17", "Label18", "Label19"}
                                     << "إذا أثرت جملة ميكانيكية (أَ) على جملة ميكانيكية (بي) بقوة إف أَ على بي";
    QTest::newRow("third principle, its second line") << "Form3.Label12" << QStringList{"Label20", "Label21", "Label22"}
                                     << "فإن الجملة (بي) تؤثر على الجملة (أَ) بقوة إف بي على أَ تساويها في الشدة";
}

// In the reader's review a line built of several labels is one object, read
// in the learner's order and covering them all; the others are not objects
// of their own.
void TestAccessibility::aLineOfSeveralLabelsIsOneObject()
{
    QFETCH(QString, line);
    QFETCH(QStringList, others);
    QFETCH(QString, words);
    Courseware c;
    ScreenRegistry &s = c.screens;
    s.Form1.Button1Click();
    for (int i = 0; i < 7; ++i)
        s.Form2.Button2Click();
    if (line.startsWith("Form4"))
        s.Form3.Button5Click();
    else
        s.Form3.Button3Click();
    c.clock.advance(20'000);
    frame::Screen &form = c.screen(line.section(u'.', 0, 0));
    QWidget &first = controlOf(form, line.section(u'.', 1));
    QAccessibleInterface *parent = accessible(*first.parentWidget());
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->role() == QAccessible::StaticText && parent->child(i)->text(QAccessible::Name).startsWith(words.section(u' ', 0, 1)))
            texts << parent->child(i)->text(QAccessible::Name);
    QCOMPARE(texts, QStringList{words});
    for (const QString &name : others) {
        QWidget &other = controlOf(form, name);
        QCOMPARE(parent->indexOfChild(accessible(other)), -1);
        QVERIFY(accessible(first)->rect().contains(accessible(other)->rect()));
    }
}

void TestAccessibility::screensComeAndGo_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(comingAndGoing)); ++i)
        QTest::newRow(comingAndGoing[i].name) << i;
}

void TestAccessibility::screensComeAndGo()
{
    QFETCH(int, index);
    const ComeAndGo &row = comingAndGoing[index];
    Courseware c;
    row.before(c.screens, c.clock);
    QCoreApplication::sendPostedEvents();
    notices.clear();
    QAccessible::installUpdateHandler(followAsAReader);
    row.during(c.screens, c.clock);
    QCoreApplication::sendPostedEvents();
    QAccessible::installUpdateHandler(nullptr);
    QStringList heard;
    for (const Notice &notice : notices)
        heard << notice.screen + ": " + notice.words;
    QString expected = row.heard;
    for (const QString &name : pictureNames(row.pictures))
        expected = expected.arg(name);
    QCOMPARE(heard.join(u'|'), expected);
}

// The quit question is read by its words; while it is open, and after it is
// answered Non, no screen says anything, though the main menu's animations
// go on behind it.
void TestAccessibility::theQuitQuestionIsReadAndNothingElse()
{
    Courseware c;
    c.clock.advance(5'000);
    QString question;
    int saidWhileOpen = -1;
    notices.clear();
    QAccessible::installUpdateHandler(followAsAReader);
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (auto *text = box->findChild<QLabel *>("qt_msgbox_label"))
            question = accessible(*text)->text(QAccessible::Name);
        c.clock.advance(5'000);
        saidWhileOpen = int(notices.size());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    c.screens.Form1.BitBtn1Click();
    c.clock.advance(5'000);
    QCoreApplication::sendPostedEvents();
    QAccessible::installUpdateHandler(nullptr);
    QCOMPARE(question, QStringLiteral("هل أنت متأكد أنك تريد الخروج من برنامج ثانوية درينال"));
    QCOMPARE(saidWhileOpen, 0);
    QCOMPARE(notices.size(), 0);
    QCOMPARE(c.programEnded, 0);
}

void TestAccessibility::aStepIsSaidInReadingOrder_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("clicks");  // the screen's controls, each clicked once all is at rest
    QTest::addColumn<int>("later");           // ms after the last click
    QTest::addColumn<QString>("words");       // %1, %2: the names of the pictures
    QTest::addColumn<QStringList>("pictures");
    // The title slides in (the window's name has said it); the introduction
    // is said as it appears, when the title has arrived, line by line.
    QTest::newRow("Form2 introduction") << "Form2" << QStringList{"Button2"} << 2'600
        << "لقد شغلت الحركة والميكانيك بال الإنسانية منذ فجر التاريخ. فحاول بعض العلماء والفلاسفة تفسيرها والإجابة على تساؤلاتها. من بين هؤلاء الذين خلدهم التاريخ بمجهوداتهم"
        << QStringList{};
    QTest::newRow("Form2 first scientist") << "Form2" << QStringList{"Button2", "Button2"} << 0
                                           << "الفيلسوف أريسطو اليوناني. %1" << QStringList{"Form2_Image2.jpg"};
    QTest::newRow("Form4 position") << "Form4" << QStringList{"Button1"} << 0
        << "في علم الحركيات لا بد أن يحدد موضع الجسم. إكس وتسارعه أَ وسرعته في. %1" << QStringList{"Form4_Image1.jpg"};
    // One slides in from each side; the higher is read first.
    QTest::newRow("Form5 two pictures") << "Form5" << QStringList{"Button1"} << 0 << "%1. %2"
                                        << QStringList{"Form5_Image5.jpg", "Form5_Image6.jpg"};
    // The one that starts below rises above the other: the order is that of
    // their places at rest, not of where they start.
    QTest::newRow("Form5 crossing pictures") << "Form5" << QStringList{"Button1", "Button1"} << 0 << "%1. %2"
                                             << QStringList{"Form5_Image7.jpg", "Form5_Image8.jpg"};
    // The letters in the gaps of the principle's sentences are said in
    // their places, once.
    QTest::newRow("Form3 third principle") << "Form3" << QStringList{"Button3"} << 0
        << "قانون الفعل ورد الفعل. إذا أثرت جملة ميكانيكية (أَ) على جملة ميكانيكية (بي) بقوة إف أَ على بي. "
           "فإن الجملة (بي) تؤثر على الجملة (أَ) بقوة إف بي على أَ تساويها في الشدة. وتعاكسها في الاتجاه ولها نفس الحامل. %1"
        << QStringList{"Form3_Image3.jpg"};
    // The heading words at the two ends of the title band, the law column's
    // names top to bottom, then the law and its formulas: each panel read
    // whole, the column beside the law not read across it.
    QTest::newRow("Form5 a law, its headings first") << "Form5" << QStringList{"Panel6"} << 0
        << "%1. %2. %3. %4. %5. %6. %7. %8"
        << QStringList{"Form5_Image10.jpg", "Form5_Image9.jpg", "Form5_Image2.jpg", "Form5_Image3.jpg",
                       "Form5_Image4.jpg", "Form5_Image13.jpg", "Form5_Image14.jpg", "Form5_Image15.jpg"};
    // The headings and names in sight already are not said again.
    QTest::newRow("Form5 a law after another") << "Form5" << QStringList{"Panel4", "Panel6"} << 0 << "%1. %2. %3"
        << QStringList{"Form5_Image13.jpg", "Form5_Image14.jpg", "Form5_Image15.jpg"};
    // The second law's drawing comes with it, offered after it.
    QTest::newRow("Form5 a law and its drawing") << "Form5" << QStringList{"Panel4", "Panel5"} << 0 << "%1. الرسم"
                                                 << QStringList{"Form5_Image12.jpg"};
    // The first law's drawing is offered once its text has risen (21 ticks
    // of 200 ms), and said then.
    QTest::newRow("Form5 first law's drawing") << "Form5" << QStringList{"Panel4"} << 4'200 << "الرسم"
                                               << QStringList{};
}

void TestAccessibility::aStepIsSaidInReadingOrder()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, clicks);
    QFETCH(int, later);
    QFETCH(QString, words);
    QFETCH(QStringList, pictures);
    Courseware c;
    ScreenRegistry &s = c.screens;
    const std::map<QString, std::function<void()>> reach = {
        {"Form2", [&] { s.Form1.Button1Click(); }},
        {"Form3", [&] { s.Form1.Button1Click(); for (int i = 0; i < 7; ++i) s.Form2.Button2Click(); }},
        {"Form4", [&] { s.Form3.Button5Click(); }},
        {"Form5", [&] { s.Form1.Button2Click(); }}};
    reach.at(screen)();
    frame::Screen &form = c.screen(screen);
    for (const QString &name : clicks) {
        c.clock.advance(20'000);
        QWidget &control = controlOf(form, name);
        if (auto *button = qobject_cast<QPushButton *>(&control))
            button->click();
        else
            static_cast<frame::StageControl &>(control).click();
    }
    // At once, the last step's pictures still on their way; or once later.
    c.clock.advance(later);
    for (const QString &picture : pictures)
        words = words.arg(pictureWords(picture).first);
    QCOMPARE(form.announcer().lastWords(), words);
}

void TestAccessibility::aParkedControlIsNotShowing_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("offscreen");
    QTest::newRow("on stage") << 10 << false;
    QTest::newRow("inner edge showing") << -35 << false;
    QTest::newRow("parked before the panel") << -40 << true;
    QTest::newRow("parked beyond the panel") << 100 << true;
}

// A label 40 px wide in a panel 100 px wide.
void TestAccessibility::aParkedControlIsNotShowing()
{
    QFETCH(int, left);
    QFETCH(bool, offscreen);
    frame::Panel panel;
    panel.resize(100, 30);
    frame::Label label;
    label.setParent(&panel);
    label.setGeometry(left, 5, 40, 20);
    panel.show();
    QCOMPARE(accessible(label)->state().offscreen, offscreen);
    QVERIFY(!accessible(label)->state().invisible);
}

COURSEWARE_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

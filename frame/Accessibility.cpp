#include "Accessibility.h"

#include "Controls.h"
#include "Screen.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QRegularExpression>

#if defined(COURSEWARE_ATSPI)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

#include <algorithm>

namespace frame {

namespace {

// Children as the learner reads them; Qt's own order is the order of creation.
template <class Base>
class ReadInOrder : public Base {
public:
    using Base::Base;

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> all = children();
        if (index < 0 || index >= all.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(all[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(children().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget *> children() const
    {
        QList<QWidget *> widgets;
        for (QObject *object : Base::widget()->children()) {
            auto *control = qobject_cast<QWidget *>(object);
            if (control && !control->isWindow())
                widgets << control;
        }
        return inReadingOrder(widgets);
    }
};

// A panel, label or picture. Parked off-stage (shown, but clipped away by
// its panel) it is not showing, so a screen reader skips it until it slides in.
class StageAccessible : public ReadInOrder<QAccessibleWidget> {
public:
    StageAccessible(StageControl *control, QAccessible::Role role) : ReadInOrder(control, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!state.invisible && widget()->visibleRegion().isEmpty())
            state.offscreen = true;
        return state;
    }

    QStringList actionNames() const override
    {
        if (control()->clickable())
            return {pressAction()};
        return {};
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            control()->click();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    StageControl *control() const { return static_cast<StageControl *>(widget()); }
};

// Its words, or where they are read aloud in another order than they are
// stored (Latin letters placed beside Arabic words), the words as read.
class LabelAccessible : public StageAccessible {
public:
    explicit LabelAccessible(Label *label) : StageAccessible(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString spoken = widget()->accessibleName();
            return spokenText(spoken.isEmpty() ? static_cast<Label *>(widget())->text() : spoken);
        }
        return StageAccessible::text(t);
    }
};

// Named and described by the text kept beside the source of its picture file
// ("Form5_Image8.jpg"): the first line is what the picture says, its words
// and formulas as a teacher reads them aloud; the rest is how it looks, its
// colours last. Read when asked: most pictures are never asked about, and
// reading all 66 would slow the start.
class PictureAccessible : public StageAccessible {
public:
    explicit PictureAccessible(Image *image) : StageAccessible(image, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name && t != QAccessible::Description)
            return StageAccessible::text(t);
        const QString source = static_cast<Image *>(widget())->pictureFile().section(u'.', 0, 0);
        QFile file(QStringLiteral(":/descriptions/%1.txt").arg(source));
        if (source.isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        const QString words = QString::fromUtf8(file.readAll()).trimmed();
        if (t == QAccessible::Name)
            return words.section(u'\n', 0, 0).trimmed();
        return words.section(u'\n', 1).simplified();
    }
};

// A named panel is a group the learner can find (a law, an application); an
// unnamed one only decorates, a filler that screen readers pass over.
class PanelAccessible : public StageAccessible {
public:
    explicit PanelAccessible(Panel *panel) : StageAccessible(panel, QAccessible::Client) {}

    QAccessible::Role role() const override
    {
        return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Grouping;
    }
};

// The screen's voice: a notification that readers say when it shows. It has
// no size, takes no input and draws nothing.
class Notice : public QWidget {
public:
    explicit Notice(QWidget &window) : QWidget(&window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
    }

    void say(const QString &words)
    {
        words_ = words;
        hide();  // showing it again is what readers hear
        show();
    }

    const QString &words() const { return words_; }

private:
    QString words_;
};

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(Notice *notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Notice *>(widget())->words() : QString();
    }
};

using ScreenAccessible = ReadInOrder<QAccessibleWidget>;

QAccessibleInterface *accessibleControl(const QString &, QObject *object)
{
    if (auto *label = dynamic_cast<Label *>(object))
        return new LabelAccessible(label);
    if (auto *image = dynamic_cast<Image *>(object))
        return new PictureAccessible(image);
    if (auto *panel = dynamic_cast<Panel *>(object))
        return new PanelAccessible(panel);
    if (auto *notice = dynamic_cast<Notice *>(object))
        return new NoticeAccessible(notice);
    // The name is the screen's topic; the title bar keeps the institution line.
    if (auto *screen = dynamic_cast<Screen *>(object))
        return new ScreenAccessible(screen, QAccessible::Window);
    return nullptr;
}

// Where a control lies in its window.
QRect placeInWindow(const QWidget &control)
{
    return QRect(control.mapTo(control.window(), QPoint(0, 0)), control.size());
}

}  // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

QString spokenText(const QString &drawn)
{
    static const QRegularExpression unspoken(
        QStringLiteral("[\\x{0640}\\x{061C}\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return QString(drawn).remove(unspoken).simplified();
}

// A line holds the highest control not yet placed and those whose middle
// lies within its height.
QList<QWidget *> inReadingOrder(QList<QWidget *> controls)
{
    std::stable_sort(controls.begin(), controls.end(), [](QWidget *a, QWidget *b) {
        return placeInWindow(*a).top() < placeInWindow(*b).top();
    });
    QList<QWidget *> ordered;
    for (auto line = controls.begin(); line != controls.end();) {
        const QRect first = placeInWindow(**line);
        auto end = std::find_if(std::next(line), controls.end(), [&first](QWidget *control) {
            return placeInWindow(*control).center().y() > first.bottom();
        });
        QList<QWidget *> inLine(line, end);
        std::stable_sort(inLine.begin(), inLine.end(), [](QWidget *a, QWidget *b) {
            return placeInWindow(*a).right() > placeInWindow(*b).right();
        });
        ordered << inLine;
        line = end;
    }
    return ordered;
}

#if defined(COURSEWARE_ATSPI)
namespace {
// The application an event comes from, as AT-SPI names it: (bus name, path).
struct EventSource {
    QString busName;
    QDBusObjectPath path;
};
QDBusArgument &operator<<(QDBusArgument &argument, const EventSource &source)
{
    argument.beginStructure();
    argument << source.busName << source.path;
    argument.endStructure();
    return argument;
}
const QDBusArgument &operator>>(const QDBusArgument &argument, EventSource &source)
{
    argument.beginStructure();
    argument >> source.busName >> source.path;
    argument.endStructure();
    return argument;
}
}  // namespace
}  // namespace frame
Q_DECLARE_METATYPE(frame::EventSource)
namespace frame {
#endif

// The AT-SPI state change Qt leaves out, sent the way Qt sends its own: on
// Qt's connection to the accessibility bus, from the object's path.
void tellVisibility(QWidget &control, bool visible)
{
#if defined(COURSEWARE_ATSPI)
    if (!QAccessible::isActive())
        return;
    const QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&control);
    if (!bus.isConnected() || !accessible)
        return;
    static const QMetaType registered = qDBusRegisterMetaType<EventSource>();
    Q_UNUSED(registered);
    QDBusMessage changed = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    changed << QStringLiteral("visible") << int(visible) << 0 << QVariant::fromValue(QDBusVariant(0))
            << QVariant::fromValue(EventSource{bus.baseService(),
                                               QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))});
    bus.send(changed);
#else
    Q_UNUSED(control);
    Q_UNUSED(visible);
#endif
}

Announcer::Announcer(Screen &screen) : screen_(screen), notice_(new Notice(screen)) {}

void Announcer::arrive(QWidget &control)
{
    if (!held_)
        arrived_.emplace_back(&control);
}

void Announcer::hold(bool on)
{
    held_ = on;
    if (on)
        arrived_.clear();
}

void Announcer::settle()
{
    QList<QWidget *> inSight;
    auto add = [&inSight](QWidget *control) {
        if (control->isVisible() && !control->visibleRegion().isEmpty() && !inSight.contains(control))
            inSight << control;
    };
    for (const QPointer<QWidget> &control : arrived_) {
        if (!control)
            continue;
        add(control);
        for (QWidget *inside : control->findChildren<QWidget *>())
            add(inside);
    }
    arrived_.clear();
    if (!QAccessible::isActive())
        return;  // nobody listens

    // A control that slid in was parked, not showing, when the reader last
    // looked: it is showing now.
    for (QWidget *control : inSight) {
        QAccessibleEvent arrived(control, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&arrived);
    }
    if (!screen_.inFront())
        return;

    // Panels hold the rest and say nothing themselves. Labels side by side
    // on one line make one phrase; pictures come last.
    inSight.removeIf([](QWidget *control) { return dynamic_cast<Panel *>(control) != nullptr; });
    const QString already = screen_.accessibleName();
    QStringList texts, pictures;
    QWidget *previous = nullptr;
    for (QWidget *control : inReadingOrder(inSight)) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        const QString name = accessible->text(QAccessible::Name);
        if (name.isEmpty())
            continue;
        if (accessible->role() == QAccessible::Graphic) {
            pictures << name;
            continue;
        }
        const bool sameLine = previous && dynamic_cast<Label *>(control)
                              && previous->parentWidget() == control->parentWidget()
                              && placeInWindow(*control).center().y() <= placeInWindow(*previous).bottom()
                              && placeInWindow(*control).center().y() >= placeInWindow(*previous).top();
        if (sameLine)
            texts.back() += u' ' + name;
        else
            texts << name;
        previous = dynamic_cast<Label *>(control) ? control : nullptr;
    }
    texts.removeAll(already);
    const QStringList words = texts + pictures;
    if (!words.isEmpty())
        static_cast<Notice *>(notice_)->say(words.join(QStringLiteral(". ")));
}

QString Announcer::lastWords() const
{
    return !notice_->isHidden() ? static_cast<Notice *>(notice_)->words() : QString();
}

void Announcer::silence() { notice_->hide(); }

}  // namespace frame

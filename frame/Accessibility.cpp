// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"

#include "Controls.h"
#include "Screen.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#if defined(COURSEWARE_ATSPI)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

#include <algorithm>
#include <functional>

namespace frame {

namespace {

QRect placeInWindow(const QWidget &control);

// A label's own words as they are said.
QString wordsOf(const Label &label)
{
    const QString spoken = label.accessibleName();
    return spokenText(spoken.isEmpty() ? label.text() : spoken);
}

// The labels in sight on `label`'s line in its panel, right to left: a line
// built of several labels (a title whose words slide in one by one, the
// letters set in the gaps of a sentence) is read as one phrase, by the first.
QList<Label *> lineOf(const Label &label)
{
    QList<Label *> line;
    if (!label.parentWidget())
        return line;
    const QRect place = placeInWindow(label);
    for (QObject *object : label.parentWidget()->children()) {
        auto *other = dynamic_cast<Label *>(object);
        if (!other || !other->isVisible() || other->visibleRegion().isEmpty())
            continue;
        const QRect there = placeInWindow(*other);
        if (there.center().y() >= place.top() && there.center().y() <= place.bottom()
            && place.center().y() >= there.top() && place.center().y() <= there.bottom())
            line << other;
    }
    std::stable_sort(line.begin(), line.end(), [](Label *a, Label *b) {
        return placeInWindow(*a).right() > placeInWindow(*b).right();
    });
    return line;
}

// `words` followed by `more`, unless `words` says it already (a sentence
// whose spoken form names the letters drawn in its gaps).
void joinPhrase(QString &words, const QString &more)
{
    if (!words.contains(more))
        words += u' ' + more;
}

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
            if (!control || control->isWindow())
                continue;
            // A label read as part of another's line is not an object of its own.
            if (auto *label = dynamic_cast<Label *>(control); label && label->isVisible()
                && !label->visibleRegion().isEmpty() && lineOf(*label).front() != label)
                continue;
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
        if (t != QAccessible::Name)
            return StageAccessible::text(t);
        QString words = wordsOf(*label());
        const QList<Label *> line = lineOf(*label());
        if (!line.isEmpty() && line.front() == label())
            for (Label *other : line.mid(1))
                joinPhrase(words, wordsOf(*other));
        return words;
    }

    // The first label of a line covers the whole line.
    QRect rect() const override
    {
        QRect whole = StageAccessible::rect();
        const QList<Label *> line = lineOf(*label());
        if (!line.isEmpty() && line.front() == label())
            for (Label *other : line.mid(1))
                whole |= QAccessible::queryAccessibleInterface(other)->rect();
        return whole;
    }

private:
    Label *label() const { return static_cast<Label *>(widget()); }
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
        showInPlace(*this);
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

namespace {

// A line holds the highest control not yet placed and those whose middle
// lies within its height.
QList<QWidget *> inReadingOrder(QList<QWidget *> controls, const std::function<QRect(QWidget *)> &placeOf)
{
    std::stable_sort(controls.begin(), controls.end(), [&placeOf](QWidget *a, QWidget *b) {
        return placeOf(a).top() < placeOf(b).top();
    });
    QList<QWidget *> ordered;
    for (auto line = controls.begin(); line != controls.end();) {
        const QRect first = placeOf(*line);
        auto end = std::find_if(std::next(line), controls.end(), [&](QWidget *control) {
            return placeOf(control).center().y() > first.bottom();
        });
        QList<QWidget *> inLine(line, end);
        std::stable_sort(inLine.begin(), inLine.end(), [&placeOf](QWidget *a, QWidget *b) {
            return placeOf(a).right() > placeOf(b).right();
        });
        ordered << inLine;
        line = end;
    }
    return ordered;
}

// `controls` (in `parent`, at any depth) as the learner reads them: the
// parent's own in reading order, and those of a panel all together, at the
// panel's place, so that a column beside a text is not read across it.
QList<QWidget *> inReadingOrderByPanel(const QList<QWidget *> &controls,
                                       const std::function<QRect(QWidget *)> &placeOf, QWidget *parent)
{
    QList<QWidget *> here;  // the parent's children among `controls` or around some of them
    for (QWidget *control : controls) {
        QWidget *child = control;
        while (child && child->parentWidget() != parent)
            child = child->parentWidget();
        if (child && !here.contains(child))
            here << child;
    }
    QList<QWidget *> ordered;
    for (QWidget *child : inReadingOrder(here, placeOf)) {
        if (controls.contains(child))
            ordered << child;
        ordered << inReadingOrderByPanel(controls, placeOf, child);
    }
    return ordered;
}

}  // namespace

QList<QWidget *> inReadingOrder(QList<QWidget *> controls)
{
    return inReadingOrder(std::move(controls), [](QWidget *control) { return placeInWindow(*control); });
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

namespace {
std::function<void(const QString &)> &announcementListener()
{
    static std::function<void(const QString &)> listener;
    return listener;
}
}  // namespace

void listenToAnnouncements(std::function<void(const QString &words)> listener)
{
    announcementListener() = std::move(listener);
}

Announcer::Announcer(Screen &screen) : screen_(screen), notice_(new Notice(screen)) {}

void Announcer::arrive(QWidget &control, QPoint restsAt, Coming coming)
{
    if (!held_)
        arrived_.push_back({&control, restsAt, coming});
}

void Announcer::hold(bool on)
{
    held_ = on;
    if (on) {
        arrived_.clear();
        said_.clear();
    }
}

void Announcer::arrive(QWidget &control) { arrive(control, control.pos()); }

void Announcer::speak()
{
    say(arrived_);
    for (const Arrival &arrival : arrived_)
        if (arrival.control && (arrival.coming != Shown || arrival.restsAt != arrival.control->pos()))
            said_.push_back(arrival);
    arrived_.clear();
}

bool Announcer::onItsWay(const QWidget &control) const
{
    return std::any_of(said_.begin(), said_.end(), [&control](const Arrival &said) { return said.control == &control; });
}

void Announcer::settle()
{
    std::vector<Arrival> unsaid;
    for (const Arrival &arrival : arrived_) {
        QWidget *control = arrival.control;
        if (!control)
            continue;
        if (arrival.coming != InSight && !onItsWay(*control))
            unsaid.push_back(arrival);
        // A control that slid in was parked, not showing, when the reader
        // last looked: it is showing now.
        if (!QAccessible::isActive())
            continue;
        QList<QWidget *> within = control->findChildren<QWidget *>();
        within.prepend(control);
        for (QWidget *inside : within) {
            if (inside->isVisible() && !inside->visibleRegion().isEmpty()) {
                QAccessibleEvent shown(inside, QAccessible::ObjectShow);
                QAccessible::updateAccessibility(&shown);
                // Read while parked, it was neither showing nor visible: a
                // reader that learns only that it shows would still pass it over.
                tellVisibility(*inside, true);
            }
        }
    }
    for (const Arrival &arrival : arrived_)
        std::erase_if(said_, [&arrival](const Arrival &said) { return said.control == arrival.control; });
    arrived_.clear();
    say(unsaid);
}

// What is still on its way is said as it will be at rest, so that the
// summary does not depend on how far it has come.
void Announcer::summarise()
{
    std::vector<Arrival> inSight;
    for (QWidget *control : screen_.findChildren<QWidget *>())
        if (dynamic_cast<StageControl *>(control) && !dynamic_cast<Panel *>(control) && control->isVisible()
            && !control->visibleRegion().isEmpty() && !onItsWay(*control))
            inSight.push_back({control, control->pos(), Shown});
    inSight.insert(inSight.end(), said_.begin(), said_.end());
    say(inSight);
}

// The arrivals' labels, pictures and buttons that will be in sight at rest,
// as one notification. Panels hold the rest and say nothing themselves.
// Labels side by side on one line make one phrase; pictures come after the
// texts, and the buttons they offer (a drawing's) last.
void Announcer::say(const std::vector<Arrival> &arrivals)
{
    const std::function<void(const QString &)> &listener = announcementListener();
    if ((!QAccessible::isActive() && !listener) || !screen_.inFront())
        return;  // nobody listens, or the learner is looking elsewhere
    QList<QWidget *> coming;
    QHash<QWidget *, QRect> restingAt;  // in the window
    // `moves`: how far the control still goes in its parent; `carried`: how
    // far its parent carries it.
    auto add = [&](QWidget *control, QPoint moves, QPoint carried) {
        const bool inSight = control->isVisibleTo(control->window()) && !restingAt.contains(control)
                             && control->geometry().translated(moves).intersects(control->parentWidget()->rect());
        if (!inSight)
            return false;
        restingAt.insert(control, placeInWindow(*control).translated(moves + carried));
        if (!dynamic_cast<Panel *>(control))
            coming << control;
        return true;
    };
    for (const Arrival &arrival : arrivals) {
        QWidget *control = arrival.control;
        if (!control)
            continue;
        const QPoint moves = arrival.restsAt - control->pos();
        if (!add(control, moves, {}))
            continue;
        for (QWidget *inside : control->findChildren<QWidget *>())
            if (inside->parentWidget() == control)
                add(inside, {}, moves);
    }
    const auto placeOf = [&restingAt](QWidget *control) {
        return restingAt.contains(control) ? restingAt.value(control) : placeInWindow(*control);
    };

    const QString already = screen_.accessibleName();
    QStringList texts, pictures, buttons;
    Label *previous = nullptr;
    for (QWidget *control : inReadingOrderByPanel(coming, placeOf, &screen_)) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        auto *label = dynamic_cast<Label *>(control);
        const QString name = label ? wordsOf(*label) : accessible->text(QAccessible::Name);
        if (name.isEmpty())
            continue;
        if (!label) {
            (accessible->role() == QAccessible::Graphic ? pictures : buttons) << name;
            continue;
        }
        const bool sameLine = previous && previous->parentWidget() == control->parentWidget()
                              && placeOf(control).center().y() <= placeOf(previous).bottom()
                              && placeOf(control).center().y() >= placeOf(previous).top();
        if (sameLine)
            joinPhrase(texts.back(), name);
        else
            texts << name;
        previous = label;
    }
    texts.removeAll(already);
    pictures.removeAll(already);
    const QString words = (texts + pictures + buttons).join(QStringLiteral(". "));
    if (words.isEmpty())
        return;
    static_cast<Notice *>(notice_)->say(words);
    if (listener)
        listener(words);
}

QString Announcer::lastWords() const
{
    return !notice_->isHidden() ? static_cast<Notice *>(notice_)->words() : QString();
}

void Announcer::silence() { notice_->hide(); }

}  // namespace frame

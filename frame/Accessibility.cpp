#include "Accessibility.h"

#include "Controls.h"
#include "Screen.h"

#include <QAccessibleWidget>
#include <QFile>

namespace frame {

namespace {

// A panel, label or picture. Parked off-stage (shown, but clipped away by
// its panel) it is not showing, so a screen reader skips it until it slides in.
class StageAccessible : public QAccessibleWidget {
public:
    StageAccessible(StageControl *control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    {
    }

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

// Its words, without the blanks that only space them out on the screen.
class LabelAccessible : public StageAccessible {
public:
    explicit LabelAccessible(Label *label) : StageAccessible(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Label *>(widget())->text().simplified();
        return StageAccessible::text(t);
    }
};

// Named and described by the text kept beside the source of its picture file
// ("Form5_Image8.jpg"): the first line is the short name, the rest the
// description. Read when asked: most pictures are never asked about, and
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

QAccessibleInterface *accessibleControl(const QString &, QObject *object)
{
    if (auto *label = dynamic_cast<Label *>(object))
        return new LabelAccessible(label);
    if (auto *image = dynamic_cast<Image *>(object))
        return new PictureAccessible(image);
    if (auto *panel = dynamic_cast<Panel *>(object))
        return new PanelAccessible(panel);
    // The name is the screen's topic; the title bar keeps the institution line.
    if (auto *screen = dynamic_cast<Screen *>(object))
        return new QAccessibleWidget(screen, QAccessible::Window);
    return nullptr;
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

void announceAtRest(QWidget &control)
{
    if (!QAccessible::isActive())
        return;  // nobody listens
    if (!control.isVisible() || control.visibleRegion().isEmpty())
        return;  // it came to rest out of sight
    QAccessibleEvent arrived(&control, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&arrived);
}

}  // namespace frame

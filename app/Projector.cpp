#include "Projector.h"

#include "screens/ScreenRegistry.h"

#include <cmath>

namespace app {

namespace {

const QSize kFrame(frame::kFrameWidth, frame::kFrameHeight);

constexpr qreal kStep = 0.25;

}  // namespace

QRect layoutBounds(ScreenRegistry &screens)
{
    QRect bounds;
    for (const frame::Screen *screen : screens.all())
        bounds |= QRect(screen->pos(), screen->size());
    return bounds;
}

qreal fittingScale(const QSize &bounds, const QSize &available)
{
    if (bounds.isEmpty())
        return 1;
    const qreal across = qreal(available.width() - kFrame.width()) / bounds.width();
    const qreal down = qreal(available.height() - kFrame.height()) / bounds.height();
    const qreal steps = std::floor(std::min(across, down) / kStep);
    return std::max<qreal>(1, steps * kStep);
}

QPoint centringShift(const QRect &bounds, const QRect &available, qreal scale)
{
    const QSizeF extent = QSizeF(bounds.size()) * scale + QSizeF(kFrame);
    const QPointF corner = QPointF(available.topLeft())
                           + QPointF(available.width() - extent.width(),
                                     available.height() - extent.height()) / 2;
    // Never past the top-left corner, where title bars would be out of reach.
    const QPointF placed(std::max<qreal>(corner.x(), available.left()),
                         std::max<qreal>(corner.y(), available.top()));
    return QPoint(int(std::lround(placed.x() / scale)), int(std::lround(placed.y() / scale)))
           - bounds.topLeft();
}

void shiftWindows(ScreenRegistry &screens, QPoint shift)
{
    for (frame::Screen *screen : screens.all())
        screen->move(screen->pos() + shift);
}

}  // namespace app

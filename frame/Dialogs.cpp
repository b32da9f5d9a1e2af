#include "Dialogs.h"

#include <QMessageBox>
#include <QPushButton>

namespace frame {

QString applicationTitle() { return QStringLiteral("تطور جملة ميكانيكية"); }

Answer askConfirmation(const QString &message)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"), message);
    QPushButton *yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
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

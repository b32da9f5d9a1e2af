// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt window of the main menu's size, at the main menu's place on a
// page that shows the courseware at scale 1: what the web page's first frame
// and memory are measured against.

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(4, 95, 536, 348);
    // As the courseware shows its windows: framed, at their places, not full page.
    window.showNormal();
    return application.exec();
}

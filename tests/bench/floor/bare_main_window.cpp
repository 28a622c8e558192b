// The floor the programs' start-up is measured against: a bare Qt main
// window with a menu and a work area, shown and ended after the first pass
// of the event loop, as the programs end with ORV_QUIT_WHEN_SHOWN set.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication a(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Floor"));
    w.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &a, &QApplication::quit);
    w.setCentralWidget(new QMdiArea(&w));
    w.resize(1024, 768);
    w.show();
    QTimer::singleShot(0, &a, [&w] {
        std::printf("main window shown: %s\n", qPrintable(w.windowTitle()));
        QCoreApplication::exit(w.isVisible() ? 0 : 1);
    });
    return a.exec();
}

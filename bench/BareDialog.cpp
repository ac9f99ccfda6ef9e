#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

// The least window the program could open: a dialog with a tab control of four empty pages, the start-up
// benchmark's yardstick.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("bare dialog"));
    auto* tabs = new QTabWidget(&dialog);
    for (const char* name : {"1", "2", "3", "4"})
        tabs->addTab(new QWidget(tabs), QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(tabs);
    dialog.resize(700, 560);
    return dialog.exec();
}

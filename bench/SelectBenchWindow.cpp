#include "platform/TextEditWidget.h"
#include "tests/support/LongTexts.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>

// One window with one multi-line field holding a megabyte of text, the caret at its start: the program's field
// (`ours`) or a plain QPlainTextEdit (`plain`). Its title is "select KIND". The benchmark bench_select drives it.
// Usage: bench_select_window ours|plain TEXT-NUMBER
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3 || (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "plain") != 0)) {
        std::fprintf(stderr, "usage: bench_select_window ours|plain TEXT-NUMBER\n");
        return 2;
    }
    const auto texts = longtexts::megabyteTexts();
    const int which = std::atoi(argv[2]);
    if (which < 0 || which >= texts.size())
        return 2;
    const QString& text = texts.at(which).second;
    const bool ours = std::strcmp(argv[1], "ours") == 0;

    QWidget window;
    window.setWindowTitle(QStringLiteral("select ") + QString::fromLatin1(argv[1]));
    auto* layout = new QVBoxLayout(&window);
    QPlainTextEdit* field = nullptr;
    if (ours) {
        auto* edit = new TextEditWidget(&window);
        edit->setWindowText(text);
        field = edit;
    } else {
        field = new QPlainTextEdit(&window);
        field->setPlainText(text);
    }
    field->moveCursor(QTextCursor::Start);
    layout->addWidget(field);
    window.resize(600, 400);
    window.show();
    field->setFocus();
    return app.exec();
}

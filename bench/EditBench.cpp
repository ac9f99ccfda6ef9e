// Edits through the real fields, each timed until the window has painted it: a megabyte of digits, CJK, short
// CR LF lines, flags (also after an emoji) and mixed text in the multi-line field, and 3000 units of mixed text,
// 10240 digits and 64 K of short lines (program write, paste, drop, one key, Backspace, Delete, Shift+End, Ctrl+C,
// Ctrl+A then Delete, Ctrl+Z, redo), against a plain QPlainTextEdit where the plain field can take the text at all
// (a megabyte in one line costs it minutes), round by round in turn; and the single-line field against a plain
// QLineEdit on 4000 to 20000 CJK characters (program write, one key). Prints one line per measure, then
// "ratio NAME VALUE" lines (ours / plain, medians of the rounds) and "worst NAME MS" lines: the slowest single key
// and the slowest whole-megabyte edit. Usage: bench_edit [ROUNDS [ONLY]]
#include "platform/LineEditWidget.h"
#include "platform/TextEditWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kMegabyte = 1 << 20;

QString repeatedTo(const QString& unit, int length)
{
    QString text = unit.repeated(length / int(unit.size()) + 1);
    text.truncate(length);
    return text;
}

QString cjk(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(QChar(char16_t(0x4E00 + (i * 31) % 0x5000)));
    return text;
}

struct Text
{
    const char* name;
    QString text;
    bool plainToo; // a plain QPlainTextEdit takes it in reasonable time
};

// The megabytes, and the sizes users meet every day: a chat message's cipher text, a longest rune key, a long
// letter.
std::vector<Text> benchTexts()
{
    const QString mixed = u"lorem 中文 😀 e\u0301 🇩🇪 ١٢٣ 3141\n"_qs;
    const QString lines = u"12345 abc 中文\r\n"_qs;
    return {
        {"digits", repeatedTo(u"3141592653"_qs, kMegabyte), false},
        {"cjk", cjk(kMegabyte), false},
        {"crlf-lines", repeatedTo(lines, kMegabyte), true},
        {"flags", repeatedTo(u"🇩🇪🇫🇷🇯🇵"_qs, kMegabyte), false},
        // Qt pairs these one off: the field counts the run itself.
        {"flags-after-emoji", u"😀"_qs + repeatedTo(u"🇩🇪🇫🇷🇯🇵"_qs, kMegabyte - 2), false},
        {"mixed", repeatedTo(mixed, kMegabyte), true},
        {"mixed-3000", repeatedTo(mixed, 3000), true},
        // A plain QPlainTextEdit crashes in Qt 6.4's layout on the drop into this one line.
        {"digits-10240", repeatedTo(u"3141592653"_qs, 10240), false},
        {"crlf-lines-65536", repeatedTo(lines, 65536), true},
    };
}

void settle(QWidget* widget)
{
    widget->repaint();
    QCoreApplication::processEvents();
}

double timed(QWidget* widget, const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    settle(widget);
    return double(timer.nsecsElapsed()) / 1e6;
}

void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void drop(QPlainTextEdit* field, const QString& text)
{
    field->ensureCursorVisible();
    const QPoint pos = field->cursorRect().center();
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field->viewport(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field->viewport(), &move);
    QDropEvent dropped(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field->viewport(), &dropped);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The caret of either multi-line field at a window position near the middle (the plain field counts the same).
void caretTo(QPlainTextEdit* field, EditControl* ours, int pos)
{
    if (ours) {
        ours->setSelection(pos, pos);
        return;
    }
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(pos);
    field->setTextCursor(cursor);
}

using Times = std::map<std::string, std::vector<double>>;

// One round of every edit in one multi-line field holding the text.
void multiLineRound(QPlainTextEdit* field, EditControl* ours, const QString& text, Times& times)
{
    // The platform's redo key (Ctrl+Shift+Z here; Ctrl+Y is not one on X11).
    const QKeyCombination redo = QKeySequence(QKeySequence::Redo)[0];
    const auto write = [&] {
        if (ours)
            ours->setWindowText(text);
        else
            field->setPlainText(text);
    };
    const int middle = int(text.size() / 2) - int(text.size() / 2) % 20;
    times["write"].push_back(timed(field, write));
    caretTo(field, ours, middle);
    settle(field);
    times["key"].push_back(timed(field, [&] { key(field, Qt::Key_7, Qt::NoModifier, u"7"_qs); }));
    times["backspace"].push_back(timed(field, [&] { key(field, Qt::Key_Backspace); }));
    times["delete"].push_back(timed(field, [&] { key(field, Qt::Key_Delete); }));
    times["shift-end"].push_back(timed(field, [&] { key(field, Qt::Key_End, Qt::ShiftModifier); }));
    times["ctrl-c"].push_back(timed(field, [&] { key(field, Qt::Key_C, Qt::ControlModifier); }));
    caretTo(field, ours, middle);
    QGuiApplication::clipboard()->setText(text);
    settle(field);
    times["paste"].push_back(timed(field, [&] { key(field, Qt::Key_V, Qt::ControlModifier); }));
    times["undo-paste"].push_back(timed(field, [&] { key(field, Qt::Key_Z, Qt::ControlModifier); }));
    caretTo(field, ours, middle);
    settle(field);
    times["drop"].push_back(timed(field, [&] { drop(field, text); }));
    // Back to the one megabyte for the whole-text edits.
    times["undo-drop"].push_back(timed(field, [&] { key(field, Qt::Key_Z, Qt::ControlModifier); }));
    times["select-all"].push_back(timed(field, [&] { key(field, Qt::Key_A, Qt::ControlModifier); }));
    times["delete-all"].push_back(timed(field, [&] { key(field, Qt::Key_Delete); }));
    times["undo"].push_back(timed(field, [&] { key(field, Qt::Key_Z, Qt::ControlModifier); }));
    times["redo"].push_back(timed(field, [&] { key(field, redo.key(), redo.keyboardModifiers()); }));
}

template <typename Field> std::unique_ptr<Field> shown()
{
    auto field = std::make_unique<Field>(nullptr);
    field->resize(640, 400);
    field->show();
    field->activateWindow();
    QApplication::setActiveWindow(field.get());
    field->setFocus();
    (void)QTest::qWaitForWindowExposed(field.get());
    return field;
}

struct Worst
{
    double value = 0;
    std::string what;
    void take(double ms, const std::string& name)
    {
        if (ms > value) {
            value = ms;
            what = name;
        }
    }
};

bool isWholeMegabyte(const std::string& op)
{
    return op == "write" || op == "paste" || op == "drop" || op == "undo-paste" || op == "undo-drop";
}

} // namespace

// Every glyph the texts hold, drawn once: the first field to show a glyph would pay for it alone.
void warmGlyphs(const QString& text)
{
    QPlainTextEdit warm;
    warm.resize(640, 400);
    warm.show();
    (void)QTest::qWaitForWindowExposed(&warm);
    for (qsizetype at = 0; at < text.size(); at += 8192) {
        warm.setPlainText(text.mid(at, 8192));
        settle(&warm);
    }
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // A second argument runs only the texts or the field kinds whose names contain it.
    const std::string only = argc > 2 ? argv[2] : "";
    const auto wanted = [&only](const std::string& name) {
        return only.empty() || name.find(only) != std::string::npos;
    };
    std::vector<std::string> ratios;
    Worst worstKey;
    Worst worstMegabyte;
    const auto ratio = [&ratios](const std::string& name, double ours, double plain) {
        char line[200];
        std::snprintf(line, sizeof line, "ratio %s %.2f", name.c_str(), plain > 0 ? ours / plain : 0.0);
        ratios.emplace_back(line);
    };

    for (const Text& text : benchTexts()) {
        if (!wanted(std::string("multi-line ") + text.name))
            continue;
        warmGlyphs(text.text.left(1 << 17));
        Times ours;
        Times plain;
        {
            // Rounds in turn, so that a change of the machine's load falls on both.
            const auto field = shown<TextEditWidget>();
            const auto plainField = text.plainToo ? shown<QPlainTextEdit>() : nullptr;
            for (int round = 0; round < rounds; ++round) {
                multiLineRound(field.get(), field.get(), text.text, ours);
                if (plainField)
                    multiLineRound(plainField.get(), nullptr, text.text, plain);
            }
        }
        for (const auto& [op, values] : ours) {
            const double ms = median(values);
            const double slowest = *std::max_element(values.begin(), values.end());
            const std::string name = std::string("multi-line ") + text.name + " " + op;
            if (text.plainToo)
                std::printf("%-40s ours %8.1f ms (slowest %8.1f)  plain %8.1f ms\n", name.c_str(), ms, slowest,
                            median(plain[op]));
            else
                std::printf("%-40s ours %8.1f ms (slowest %8.1f)\n", name.c_str(), ms, slowest);
            (isWholeMegabyte(op) ? worstMegabyte : worstKey).take(slowest, name);
            if (text.plainToo && (op == "write" || op == "paste" || op == "key" || op == "undo"))
                ratio(std::string("field-") + text.name + "-" + op, ms, median(plain[op]));
        }
        std::fflush(stdout);
    }

    // The single-line field on CJK text: a program write and a key in the middle.
    for (const int length : {4000, 20000}) {
        if (!wanted("single-line"))
            break;
        const QString text = cjk(length);
        warmGlyphs(text);
        Times times[2];
        std::unique_ptr<QLineEdit> fields[2] = {shown<LineEditWidget>(), shown<QLineEdit>()};
        for (auto& field : fields)
            field->setMaxLength(std::numeric_limits<int>::max());
        auto* ours = static_cast<LineEditWidget*>(fields[0].get());
        // Rounds in turn, ours and the plain field; a few milliseconds each, so more of them.
        for (int round = 0; round < 5 * rounds; ++round) {
            for (int kind = 0; kind < 2; ++kind) {
                QLineEdit* field = fields[kind].get();
                field->activateWindow();
                QApplication::setActiveWindow(field);
                field->setFocus();
                times[kind]["write"].push_back(timed(field, [&] {
                    if (kind == 0)
                        ours->setWindowText(round % 2 ? text : text.left(length - 1));
                    else
                        field->setText(round % 2 ? text : text.left(length - 1));
                }));
                field->setCursorPosition(length / 2);
                settle(field);
                times[kind]["key"].push_back(timed(field, [&] { key(field, Qt::Key_7, Qt::NoModifier, u"7"_qs); }));
            }
        }
        for (const char* op : {"write", "key"}) {
            const double ms = median(times[0][op]);
            const double plainMs = median(times[1][op]);
            const std::string name = "single-line cjk-" + std::to_string(length) + " " + op;
            std::printf("%-40s ours %8.1f ms  plain %8.1f ms\n", name.c_str(), ms, plainMs);
            ratio("field-line-cjk-" + std::to_string(length) + "-" + op, ms, plainMs);
        }
    }

    for (const std::string& line : ratios)
        std::printf("%s\n", line.c_str());
    std::printf("worst field-key %.1f (%s)\n", worstKey.value, worstKey.what.c_str());
    std::printf("worst field-megabyte %.1f (%s)\n", worstMegabyte.value, worstMegabyte.what.c_str());
    return 0;
}
